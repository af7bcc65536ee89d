/*
 * These tests check how a stage's wild familiar is drawn by weight, held back until its round is
 * active and then placed on a walkable floor. The first test calls the static draw directly with
 * fixed rolls. The others build a floor, stage data and a state-only level in the fixture, add a
 * spawner and step frames. Level and stage must be set before the spawner's first frame, because
 * that frame already makes the draw. Results are read from the spawner's own state, the active
 * bundle list, the log and a scene search for the controller.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/FamiliarSpawner.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/characters/WildFamiliarController.h"
#include "game/core/AssetBundleHandler.h"
#include "game/stages/LevelManager.h"
#include "game/stages/SpawnerData.h"
#include "game/stages/StageData.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// Weights 50 and 50 give running sums 50 and 100. A roll of 50 reaches the first sum and yields
// index 0, 51 needs the second and yields 1, and 101 passes both and yields -1.
TEST(FamiliarSpawnerDraw, RunningSumsOfTheWeightsPickTheFirstEntryThatReachesTheRoll) {
    SpawnerData two;
    two.MonsterList = {Monster{"A", 50}, Monster{"B", 50}};
    struct Row {
        int r;
        int index;
    };
    for (const Row row : {Row{1, 0}, Row{50, 0}, Row{51, 1}, Row{100, 1}, Row{101, -1}, Row{200, -1}}) {
        EXPECT_EQ(FamiliarSpawner::IndexForRoll(two, row.r), row.index) << row.r;
    }
    SpawnerData one;
    one.MonsterList = {Monster{"A", 100}};
    EXPECT_EQ(FamiliarSpawner::IndexForRoll(one, 100), 0);  // the top of the inclusive roll is drawn too
    // A lone weight below 100 leaves a gap: rolls from 31 up reach no sum, so the result is -1 and
    // not the last entry.
    one.MonsterList[0].Probability = 30;
    EXPECT_EQ(FamiliarSpawner::IndexForRoll(one, 30), 0);
    EXPECT_EQ(FamiliarSpawner::IndexForRoll(one, 31), -1);
    EXPECT_EQ(FamiliarSpawner::IndexForRoll(SpawnerData{}, 1), -1);
}

class FamiliarSpawnerTest : public SaveFixture {
protected:
    FamiliarSpawnerTest() {
        Manager();
        auto* floor = MakeObject("Floor")->AddComponent<Floor>();
        // A size of 20 by 10 around the origin spans x -10 to 10 and y -5 to 5, the limits the
        // spawn position is checked against later.
        floor->WalkableArea = eng::Bounds({0, 0, 0}, {20, 10, 0});
        MakeObject("Walkable")->AddComponent<WalkableFloor>()->FloorList.emplace_back(floor);
        stage = std::make_unique<StageData>();
        stage->WildFamiliarBundleName = "wild_probe";
        // The familiar belongs to round 2 while MakeLevel starts in round 1, so a test must
        // advance the round before it can appear. The single weight of 100 below covers the whole
        // roll, so the draw cannot miss.
        stage->FamiliarSpawnData.SpawnId = 2;
        stage->FamiliarSpawnData.MonsterList = {Monster{"Wild Probe", 100}};
    }
    // The level is pointed at the fixture's stage, which the fixture owns, so a test may still
    // edit the stage after this call.
    LevelManager* MakeLevel(bool withStage = true) {
        LevelManager* level = MakeStateOnlyLevel(log);
        level->BattleReady = true;
        level->CurrentActiveRoundId = 1;
        if (withStage) level->Stage = stage.get();
        return level;
    }
    FamiliarSpawner* MakeSpawner() { return MakeObject("Familiar Spawner")->AddComponent<FamiliarSpawner>(); }
    static bool Loaded(const char* name) {
        for (const auto& b : AssetBundleHandler::Instance()->ActiveAssetBundleList) {
            if (b && b->name == name) return true;
        }
        return false;
    }
    std::unique_ptr<StageData> stage;
};

TEST_F(FamiliarSpawnerTest, ItWaitsThroughTheEarlierRoundAndSpawnsOnceItsRoundIsActive) {
    LevelManager* level = MakeLevel();
    AssetBundleHandler::Instance();
    FamiliarSpawner* spawner = MakeSpawner();
    RunFor(1.0f);
    // True here means a familiar is drawn and pending; the draw is finished although nothing has
    // been placed yet.
    EXPECT_TRUE(spawner->SpawnFamiliar());
    EXPECT_EQ(spawner->SpawnRoundId, 2);
    EXPECT_FALSE(Loaded("wild_probe"));  // loaded for the template only
    EXPECT_TRUE(spawner->gameObject().activeSelf());
    EXPECT_EQ(eng::FindObjectOfType<WildFamiliarController>(), nullptr);

    level->CurrentActiveRoundId = 2;
    Step();
    auto* wild = eng::FindObjectOfType<WildFamiliarController>();
    ASSERT_NE(wild, nullptr);
    EXPECT_FALSE(spawner->gameObject().activeSelf());
    // The controller sits on a child object, so the placement is read from its parent.
    const eng::Vector3 at = wild->transform().parent()->position();
    EXPECT_TRUE(at.x >= -10.0f && at.x <= 10.0f && at.y >= -5.0f && at.y <= 5.0f);
    RunFor(0.5f);
    EXPECT_EQ(eng::FindObjectsOfType<WildFamiliarController>().size(), 1u);  // at most once
}

TEST_F(FamiliarSpawnerTest, ABundleSomeoneElseLoadedStaysLoaded) {
    // The round is already 2 before the spawner exists, so one step covers both the draw and the
    // spawn.
    MakeLevel()->CurrentActiveRoundId = 2;
    AssetBundleHandler::Instance()->LoadBundle("wild_probe");
    MakeSpawner();
    Step();
    EXPECT_TRUE(Loaded("wild_probe"));
    EXPECT_NE(eng::FindObjectOfType<WildFamiliarController>(), nullptr);
}

TEST_F(FamiliarSpawnerTest, WithoutALevelAStageOrAnyEntryNothingIsDrawnAndItSwitchesOffAtOnce) {
    // Case 0 has no level, case 1 a level without a stage, case 2 a stage with an empty list. The
    // order matters, because case 2 reuses the level made in case 1.
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        if (c == 1) MakeLevel(false);
        if (c == 2) {
            LevelManager::TryGetInstance()->Stage = stage.get();
            stage->FamiliarSpawnData.MonsterList.clear();
        }
        FamiliarSpawner* spawner = MakeSpawner();
        Step();
        EXPECT_FALSE(spawner->SpawnFamiliar());
        EXPECT_EQ(spawner->SpawnRoundId, -1);
        EXPECT_FALSE(spawner->gameObject().activeSelf());
    }
    EXPECT_EQ(eng::FindObjectOfType<WildFamiliarController>(), nullptr);
}

TEST_F(FamiliarSpawnerTest, AMissingTemplateLeavesTheSpawnerUndoneAndTheBundleUnloaded) {
    MakeLevel();
    AssetBundleHandler::Instance();
    // The entry still wins the draw with its weight of 100; it is the template lookup in the
    // bundle that fails. The spawner must then end in the same state as when nothing was drawn.
    stage->FamiliarSpawnData.MonsterList[0].MonsterName = "Nobody";
    FamiliarSpawner* spawner = MakeSpawner();
    Step();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "FamiliarSpawner on 'Familiar Spawner': bundle 'wild_probe' has no template 'Nobody'; "
                             "no wild familiar is spawned."));
    EXPECT_FALSE(spawner->SpawnFamiliar());
    EXPECT_EQ(spawner->SpawnRoundId, -1);
    EXPECT_FALSE(spawner->gameObject().activeSelf());
    EXPECT_FALSE(Loaded("wild_probe"));
}

}  // namespace
}  // namespace game::testing
