#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "game/core/TestReset.h"
#include "tests/support/RuntimeFixture.h"

namespace game::testing {

// A fresh runtime per test with the game's static state (singleton registrations, event
// subscriptions) cleared, so nothing leaks in from an earlier test's runtime.
class GameFixture : public eng::testing::RuntimeFixture {
protected:
    GameFixture() { TestReset::All(); }

    // Replaces the active scene by a new one at the end of the frame, as a scene load does:
    // the old scene's objects are destroyed, then setup fills the new scene.
    template <class F>
    void ChangeScene(const std::string& name, F setup) {
        runtime().AtEndOfFrame([this, name, setup] {
            eng::Scene& old = runtime().activeScene();
            eng::Scene& next = runtime().CreateScene(name);
            runtime().SetActiveScene(next);
            runtime().UnloadSceneNow(old);
            setup();
        });
        Step();
    }
    void ChangeScene(const std::string& name) {
        ChangeScene(name, [] {});
    }
};

}  // namespace game::testing
