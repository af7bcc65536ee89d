#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "game/stages/ArenaAutoplay.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// The shipped arena: the scripted knight walks to the slime and fights it.
class ArenaAutoplayTest : public SaveFixture {
protected:
    ArenaAutoplayTest() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        eng::Input::Script::ReleaseAll();
        log.Clear();
    }
    ~ArenaAutoplayTest() override { eng::Input::Script::ReleaseAll(); }
};

TEST_F(ArenaAutoplayTest, TheKnightDefeatsTheEnemy) {
    const ArenaAutoplay::Result result = ArenaAutoplay::Run(runtime(), 1200, nullptr);
    EXPECT_TRUE(result.loaded);
    EXPECT_TRUE(result.defeated);
    EXPECT_GE(result.hits, 2);  // the slime outlasts a single blow
    // The arena's stage run only holds the battle state: without a save record it sets
    // nothing up.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No DataManager"));
}

}  // namespace
}  // namespace game::testing
