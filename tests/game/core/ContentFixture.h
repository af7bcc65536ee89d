#pragma once
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {

// A save fixture on the bundled content: its folder and its settings, with the log of
// setting them up cleared.
class ContentFixture : public SaveFixture {
protected:
    ContentFixture() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        log.Clear();
    }
};

}  // namespace game::testing
