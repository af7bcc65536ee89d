#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/DataManager.h"
#include "game/stages/LevelManager.h"

namespace game::testing {

// A stage run that only holds state, for tests of what reads it (BattleReady, the rounds,
// the stage). With no save record, or no stage, its set-up stops at once with the warning
// it owes, which is checked here.
inline LevelManager* MakeStateOnlyLevel(eng::LogCapture& log, const std::string& name = "Level") {
    const bool hasData = DataManager::TryGetInstance() != nullptr;
    auto* level = eng::GameObject::Create(name)->AddComponent<LevelManager>();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, hasData ? "No StageData" : "No DataManager"));
    return level;
}

}  // namespace game::testing
