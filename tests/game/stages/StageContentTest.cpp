/*
 * Runs the game's real content instead of objects built by hand. One group of tests loads stage
 * assets from their bundle and compares them with tables of expected values. Another plays whole
 * stages headlessly for a limited number of frames and reads the outcome from the returned result
 * and from the save data. The last breaks a spawned box and follows its drop into the item
 * collector. The fixture points the content root at the source tree first, and the loads depend on
 * that.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"
#include "game/stages/BreakableObject.h"
#include "game/stages/ItemCollector.h"
#include "game/stages/ItemDropper.h"
#include "game/stages/PickableItem.h"
#include "game/stages/PickableOrb.h"
#include "game/stages/StageAutoplay.h"
#include "game/stages/StageData.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// The shipped battle scene and stages.
class StageContentTest : public SaveFixture {
protected:
    // The root is set before the settings and bundles are read. Input left over from another test
    // is released, as it is static, and the log is cleared last so that it starts empty for the
    // test.
    StageContentTest() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        eng::Input::Script::ReleaseAll();
        log.Clear();
    }
};

TEST_F(StageContentTest, TwoStagesInDayAndNightOneWithABossRound) {
    eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile("stages");
    ASSERT_TRUE(bundle);
    struct Row {
        const char* name;
        int stageId;
        bool bossInLastRound;
        const char* environment;
    };
    const Row rows[] = {{"Forest Path", 0, false, "Forest Backdrop"},
                        {"Forest Path Night", 0, false, "Night Forest Backdrop"},
                        {"Forest Den", 1, true, "Forest Backdrop"},
                        {"Forest Den Night", 1, true, "Night Forest Backdrop"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* stage = bundle->LoadAsset<StageData>(row.name);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->ZoneId, 1);
        EXPECT_EQ(stage->StageId, row.stageId);
        EXPECT_EQ(stage->StageEnvironmentName, row.environment);
        // An assertion rather than an expectation: with fewer than three rounds the test ends here
        // instead of indexing past the end of the list.
        ASSERT_EQ(stage->RoundSpawnerDataList.size(), 3u);
        EXPECT_FALSE(stage->RoundSpawnerDataList[0].IsBossRound());
        EXPECT_FALSE(stage->RoundSpawnerDataList[1].IsBossRound());
        EXPECT_EQ(stage->RoundSpawnerDataList[2].IsBossRound(), row.bossInLastRound);
        EXPECT_EQ(stage->SpawnerDataList.size(), 3u);
        EXPECT_FALSE(stage->GetObjectiveLines().empty());
    }
}

// The second zone, opened at story step 5: a path and a summit with the golem as its boss.
TEST_F(StageContentTest, TheSecondZoneHasTwoStagesInDayAndNightTheSummitWithABoss) {
    eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile("stages");
    ASSERT_TRUE(bundle);
    struct Row {
        const char* name;
        int stageId;
        const char* boss;
    };
    const Row rows[] = {{"Frost Pass", 0, ""}, {"Frost Pass Night", 0, ""},
                        {"Frost Summit", 1, "Stone Golem"}, {"Frost Summit Night", 1, "Stone Golem"}};
    // Day and night versions of a stage share their id and boss, so what tells the rows apart is
    // the asset's name, which the trace adds to a failure.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* stage = bundle->LoadAsset<StageData>(row.name);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->ZoneId, 2);
        EXPECT_EQ(stage->StageId, row.stageId);
        EXPECT_EQ(stage->MinStory, 5);
        ASSERT_EQ(stage->RoundSpawnerDataList.size(), 3u);
        EXPECT_EQ(stage->RoundSpawnerDataList[2].BossName, row.boss);
    }
}

TEST_F(StageContentTest, TheSummitOfTheSecondZonePlaysToAClear) {
    // The second argument is the number of frames, at 60 a second: 8000 gives the run about 133 s.
    // Readiness is asserted before the result, so a failure tells how far the run came.
    const StageAutoplay::Result result = StageAutoplay::Run(runtime(), 8000, nullptr, "Frost Summit");
    ASSERT_TRUE(result.battleReady);
    ASSERT_TRUE(result.resultShown);
    EXPECT_TRUE(result.cleared);
}

// The knight walks 10 units at his speed of 10 a second after the frame the scene becomes
// active, and the battle starts 3 s after he arrives: a little after 4 s.
TEST_F(StageContentTest, TheHeadlessStageRunReachesTheBattle) {
    const StageAutoplay::Result result = StageAutoplay::Run(runtime(), 300, nullptr);
    ASSERT_TRUE(result.loaded);
    ASSERT_TRUE(result.battleReady);
    EXPECT_GE(result.readyTime, 4.0f);
    EXPECT_LE(result.readyTime, 4.1f);
    // The battle clock starts when the battle is ready. The 300 frames last 5 s, so a start at
    // 4.05 s leaves 0.95 s on it.
    EXPECT_NEAR(result.battleTime, 300.0f / 60.0f - result.readyTime, 0.05f);
}

// Three rounds of 3, 4 and 4 releases, the last one's boss included; the run ends in a clear
// whose stars are saved for zone 1, stage 1.
TEST_F(StageContentTest, TheHeadlessStageRunPlaysTheWholeStageToTheResult) {
    const StageAutoplay::Result result = StageAutoplay::Run(runtime(), 6000, nullptr);
    ASSERT_TRUE(result.battleReady);
    ASSERT_TRUE(result.resultShown);
    EXPECT_TRUE(result.cleared);
    // The stars are held to a range, but the saved score must equal the one the run reported.
    EXPECT_GE(result.score, 2);
    EXPECT_LE(result.score, 5);
    EXPECT_EQ(Manager()->ActivePlayerData.GetStageScore(1, 1, 0), result.score);
    // Comes to 32: a base of 10 and 2 for each of the 11 releases.
    EXPECT_EQ(Manager()->ActivePlayerData.RankPoint, 10 + 2 * (3 + 4 + 4));
}

TEST_F(StageContentTest, AnUnknownStageIsRefused) {
    const StageAutoplay::Result result = StageAutoplay::Run(runtime(), 10, nullptr, "No Such Stage");
    EXPECT_FALSE(result.loaded);
}

// The shipped props: the third hit breaks one and its authored event rolls its drop.
TEST_F(StageContentTest, TheShippedBoxBreaksOnTheThirdHitAndDrops) {
    eng::AssetBundle* stageBundle = eng::AssetBundle::LoadFromFile("stage");
    eng::AssetBundle* sharedBundle = eng::AssetBundle::LoadFromFile("shared");
    ASSERT_NE(stageBundle, nullptr);
    ASSERT_NE(sharedBundle, nullptr);
    for (const char* name : {"Pickable Drop Item", "Pickable Flower Drop"}) {
        eng::GameObject* t = sharedBundle->LoadAsset<eng::GameObject>(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_NE(t->GetComponent<PickableItem>(), nullptr) << name;
    }
    eng::GameObject* orb = sharedBundle->LoadAsset<eng::GameObject>("Pickable HP Drop");
    ASSERT_NE(orb, nullptr);
    EXPECT_NE(orb->GetComponent<PickableOrb>(), nullptr);
    for (const char* name : {"Treasure Chest", "Flower"}) {
        eng::GameObject* t = stageBundle->LoadAsset<eng::GameObject>(name);
        ASSERT_NE(t, nullptr) << name;
        // The argument true includes inactive objects in the search, which matters for a template
        // that is not in the scene.
        EXPECT_NE(t->GetComponentInChildren<BreakableObject>(true), nullptr) << name;
    }

    // Created before the box breaks, as the money from the drop is counted here.
    auto* collector = eng::GameObject::Create("Item Collector")->AddComponent<ItemCollector>();
    eng::GameObject* boxTemplate = stageBundle->LoadAsset<eng::GameObject>("Box");
    ASSERT_NE(boxTemplate, nullptr);
    // Spawned through the pool, because breaking returns it there. That leaves the object alive
    // but inactive, so it can still be asked for its state at the end.
    eng::GameObject* box = eng::Pool::Spawn(*boxTemplate, {0.0f, 0.0f, 0.0f});
    auto* prop = box->GetComponentInChildren<BreakableObject>();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->MaxDamageTaken, 3);
    EXPECT_EQ(prop->ObjectType, BreakableObject::BreakableType::Box);
    ASSERT_EQ(prop->gameObject().GetComponent<ItemDropper>()->ItemDropList.size(), 1u);
    prop->TakeDamage();
    prop->TakeDamage();
    // Two of the three hits have landed, so nothing may have dropped yet. The third pays out
    // within the call, with no frame in between.
    EXPECT_EQ(collector->CollectedMoney, 0);
    prop->TakeDamage();
    // The authored money range 2..5 was rolled once; the box went back to the pool.
    EXPECT_GE(collector->CollectedMoney, 2);
    EXPECT_LE(collector->CollectedMoney, 5);
    EXPECT_FALSE(box->activeSelf());
}

}  // namespace
}  // namespace game::testing
