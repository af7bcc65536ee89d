/*
 * Checks the shipped trap content in two ways: by reading assets straight out of the trap bundle,
 * and by letting the stage autoplay run a battle and then searching the scene it leaves behind.
 * The fixture points the engine at the content directory, so the tests work on real data and not
 * on objects they build. The number passed to the autoplay grows with how far a run must get: 10
 * for a loaded scene, 300 for a ready battle, 6000 for a shown result. Each of those tests asserts
 * the matching flag before it looks at anything else.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "game/stages/ControlableTrap.h"
#include "game/stages/Environment.h"
#include "game/stages/EnvironmentBorder.h"
#include "game/stages/FireTrap.h"
#include "game/stages/MazeManager.h"
#include "game/stages/StageAutoplay.h"
#include "game/stages/Teleporter.h"
#include "game/stages/Trap.h"
#include "game/stages/TrapComponent.h"
#include "game/stages/TrapController.h"
#include "game/stages/TrapDeviceSetter.h"
#include "game/stages/TrapSpawner.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// The shipped trap bundle and the battle scene's borders, teleporters and trap switch.
class TrapContentTest : public SaveFixture {
protected:
    // The bundle is later asked for by the bare name "trap", so the content root has to be set
    // before a test body runs. Held input and earlier log lines are dropped so that no test starts
    // with leftovers.
    TrapContentTest() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        eng::Input::Script::ReleaseAll();
        log.Clear();
    }
    // Shown spawned hazards of one template name.
    static int Shown(const std::string& name) {
        int count = 0;
        for (Trap* trap : eng::FindObjectsOfType<Trap>()) count += trap->gameObject().name.starts_with(name) ? 1 : 0;
        return count;
    }
};

TEST_F(TrapContentTest, EachTrapKindIsNamedByItsIdAndCarriesThatId) {
    eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile("trap");
    ASSERT_NE(bundle, nullptr);
    // Gives -1 when the bundle has no such asset and 0 when the asset carries none of the four
    // components, so a failed comparison shows which of the two happened.
    auto id = [bundle](const char* name) -> int {
        eng::GameObject* t = bundle->LoadAsset<eng::GameObject>(name);
        if (!t) return -1;
        if (auto* c = t->GetComponent<TrapSpawner>()) return c->TrapId;
        if (auto* c = t->GetComponent<TrapComponent>()) return c->TrapId;
        if (auto* c = t->GetComponent<TrapDeviceSetter>()) return c->TrapId;
        if (auto* c = t->GetComponent<MazeManager>()) return c->TrapId;
        return 0;
    };
    EXPECT_EQ(id("12"), 12);
    EXPECT_EQ(id("13"), 13);
    EXPECT_EQ(id("14"), 14);
    EXPECT_EQ(id("15"), 15);
    eng::GameObject* pit = bundle->LoadAsset<eng::GameObject>("13");
    ASSERT_NE(pit, nullptr);
    auto* fire = pit->GetComponentInChildren<FireTrap>(true);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->DamagePercentage, 7);
    // Firing switches one area on and the other off, so the two have to be separate colliders.
    EXPECT_NE(fire->FireCollider.get(), fire->TrapCollider.get());
    eng::GameObject* ice = bundle->LoadAsset<eng::GameObject>("Ice Shark Trap");
    ASSERT_NE(ice, nullptr);
    ASSERT_NE(ice->GetComponent<Trap>(), nullptr);
    EXPECT_TRUE(ice->GetComponent<Trap>()->OneTimeTrap);
}

// The night den lists every kind: the fire pit in rounds 0 and 2, totem sets in all three,
// the spikes in round 1 and the maze in round 2.
TEST_F(TrapContentTest, TheNightDenPlacesEveryKindOfTrapInItsRounds) {
    const StageAutoplay::Result result = StageAutoplay::Run(runtime(), 300, nullptr, "Forest Den Night");
    ASSERT_TRUE(result.battleReady);
    auto* pit = eng::FindObjectOfType<TrapComponent>();
    ASSERT_NE(pit, nullptr);
    EXPECT_EQ(pit->TrapRoundIdList, (std::vector<int>{0, 2}));
    EXPECT_EQ(Shown("Fire Pit"), 1);
    EXPECT_EQ(Shown("Spike Trap"), 2);  // round 1's, waiting there
    auto* totems = eng::FindObjectOfType<TrapDeviceSetter>();
    ASSERT_NE(totems, nullptr);
    EXPECT_EQ(totems->TrapAmountPerRoundList, (std::vector<int>{2, 3, 2}));
    ASSERT_NE(totems->ActiveDevice(0), nullptr);
    EXPECT_TRUE(totems->ActiveDevice(1)->gameObject().activeSelf());  // the neighbour's set
    // A set is on only in its own round and the rounds beside it; round 2 is two away from the
    // current round 0.
    EXPECT_FALSE(totems->ActiveDevice(2)->gameObject().activeSelf());
    EXPECT_EQ(totems->ActiveDevice(1)->ActiveDeviceAmount(), 3);
    auto* maze = eng::FindObjectOfType<MazeManager>();
    ASSERT_NE(maze, nullptr);
    EXPECT_EQ(maze->RoundId(), 2);
    ASSERT_NE(maze->PlacedMaze(), nullptr);

    TrapController* controller = TrapController::TryGetInstance();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->Find("Ice Shark"), nullptr);
    controller->ActivateTrap("Ice Shark", 30.0f);
    // No step runs after the switch-on, so the five copies have to be there as soon as the call
    // returns.
    EXPECT_EQ(Shown("Ice Shark Trap"), 5);
}

TEST_F(TrapContentTest, TheBattleSceneHasBordersBetweenItsRoundsAndATeleporterPair) {
    const StageAutoplay::Result result = StageAutoplay::Run(runtime(), 10, nullptr);
    ASSERT_TRUE(result.loaded);
    eng::GameObject* holder = eng::GameObject::FindWithTag("Environment");
    ASSERT_NE(holder, nullptr);
    auto* environment = holder->GetComponent<Environment>();
    ASSERT_NE(environment, nullptr);
    ASSERT_EQ(environment->Borders().size(), 4u);
    for (const auto& border : environment->Borders()) EXPECT_FALSE(border->gameObject().activeSelf());
    environment->UpdateAllRound(true);
    // The search leaves out inactive objects, so the count of two holds for the state after
    // UpdateAllRound(true).
    const auto teleporters = eng::FindObjectsOfType<Teleporter>();
    ASSERT_EQ(teleporters.size(), 2u);
    // Each destination is the other teleporter's own transform, compared by address, so the pair
    // leads both ways.
    EXPECT_EQ(teleporters[0]->Destination.get(), &teleporters[1]->transform());
    EXPECT_EQ(teleporters[1]->Destination.get(), &teleporters[0]->transform());
}

TEST_F(TrapContentTest, TheNightDenWithAllItsTrapsIsStillWonByTheAutoplay) {
    const StageAutoplay::Result result = StageAutoplay::Run(runtime(), 6000, nullptr, "Forest Den Night");
    ASSERT_TRUE(result.resultShown);
    EXPECT_TRUE(result.cleared);
}

}  // namespace
}  // namespace game::testing
