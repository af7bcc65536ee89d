#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng::testing {

// A fresh runtime per test: manual clock, temp data folder, captured log, seeded random.
// Application's data folder is dataDir and its content root tests/fixtures/content.
// A warning or error the test never checked through `log` fails the test at TearDown.
class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture();
    ~RuntimeFixture() override;
    void TearDown() override;

    Runtime& runtime() { return *runtime_; }
    void Step(float dt = 1.0f / 60.0f);
    void RunFor(float seconds, float dt = 1.0f / 60.0f);
    // Steps until pred holds; false if maxSeconds pass first.
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt = 1.0f / 60.0f);
    GameObject* MakeObject(const std::string& name = "GameObject") { return GameObject::Create(name); }
    // Ends the runtime early (OnApplicationQuit, destroys); the fixture is then empty.
    void ShutdownRuntime();
    // A new runtime over the same data folder, as after a restart of the game.
    void RestartRuntime();

    static std::filesystem::path SourceDir();
    static std::filesystem::path FixturesDir() { return SourceDir() / "tests" / "fixtures"; }
    static std::filesystem::path ContentDir() { return FixturesDir() / "content"; }

    ManualClock clock;
    LogCapture log;
    std::filesystem::path dataDir;

private:
    void CreateRuntime();
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace eng::testing
