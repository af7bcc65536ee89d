/*
 * Checks the path from authored stage data to live spawners: enemies and round limits are written
 * into the stage, the stage run starts, and the spawner components are read back along with the
 * list of bundles still loaded.
 */
#include <gtest/gtest.h>

#include "game/core/AssetBundleHandler.h"
#include "game/stages/EnemySpawner.h"
#include "tests/game/stages/StageRunFixture.h"

namespace game::testing {
namespace {

using StageSpawnerSetupTest = StageRunFixture;

TEST_F(StageSpawnerSetupTest, TheStageFillsTheSpawnersAndATemplateMissingFromItsBundleIsLeftOut) {
    stage->EnemyBundleName = "enemy_probe";
    stage->SpawnerDataList = {SpawnerData{0, {Monster{"Slime", 2}, Monster{"Ghost", 5}}}};
    RoundSpawnerData& first = stage->RoundSpawnerDataList[0];
    first.MaxEnemySpawned = 3;
    first.MaxEnemyInArea = 2;
    first.SpawnInterval = 1.5f;
    first.ClearCondition = RoundEnemySpawner::ClearCondition::BossDefeated;
    // The filling manager is needed here; the default double overrides InitializeAllSpawner with a
    // bare counter and would copy nothing from the stage.
    MakeManagers({.fillSpawners = true});
    auto* spot = MakeObject("Spot")->AddComponent<EnemySpawner>();
    spawners->RoundSpawnerList[0]->EnemySpawnerList.emplace_back(spot);
    Begin();
    // Gives the set-up up to three frames and stops at the first counted call, so a second call in
    // a later frame is not looked for.
    for (int i = 0; i < 3 && spawners->InitializeCount() == 0; ++i) Step();
    ASSERT_EQ(spawners->InitializeCount(), 1);

    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "EnemySpawner on 'Spot': no enemy template 'Ghost' in bundle 'enemy_probe'; it is left "
                             "out of the spawn list."));
    ASSERT_EQ(spot->EnemySpawnList.size(), 1u);
    ASSERT_TRUE(spot->EnemySpawnList[0].EnemyPrefab);  // still usable after the bundle went
    EXPECT_EQ(spot->EnemySpawnList[0].EnemyPrefab->name, "Slime");
    // Ghost's 5 goes with its entry: the total is 2, not 2 + 5 = 7.
    EXPECT_EQ(spot->SpawnProb(), 2);
    RoundEnemySpawner& round = *spawners->RoundSpawnerList[0];
    EXPECT_EQ(round.MaxEnemySpawned, 3);
    EXPECT_EQ(round.MaxEnemyInArea, 2);
    EXPECT_FLOAT_EQ(round.SpawnInterval, 1.5f);
    EXPECT_EQ(round.RoundClearCondition, RoundEnemySpawner::ClearCondition::BossDefeated);
    for (const eng::Ref<eng::AssetBundle>& loaded : AssetBundleHandler::Instance()->ActiveAssetBundleList) {
        EXPECT_NE(loaded->name, "enemy_probe");
    }
}

}  // namespace
}  // namespace game::testing
