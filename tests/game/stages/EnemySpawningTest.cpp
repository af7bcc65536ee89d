/*
 * Checks how enemies are drawn by weight, released in timed rounds and counted until a round
 * clears. A manager owns the list of round spawners, each round draws from its spots, and released
 * fighters are gathered under one shared parent. Tests advance time with fixed steps and report
 * defeats by hand through the manager, which credits them to the round that released the fighter.
 * Clears are recorded as round ids in the order they happen, so a missing, early or repeated clear
 * shows up in that list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/stages/EnemySpawner.h"
#include "game/stages/EnemySpawnerManager.h"
#include "game/stages/GameplayUIController.h"
#include "game/stages/HealthBar.h"
#include "game/stages/RoundEnemySpawner.h"
#include "tests/game/GameFixture.h"

namespace game::testing {
namespace {

// Round spawners without a stage run: they release as soon as they are enabled.
class EnemySpawningTest : public GameFixture {
protected:
    // A quarter of a second is exact in binary floating point, so four steps add up to exactly 1
    // and the strict interval comparison can be tested at its boundary.
    static constexpr float kDt = 0.25f;

    // An inactive enemy template whose body is a fighter of the given type.
    eng::GameObject* MakeEnemyTemplate(const std::string& name, CharacterTypes type = CharacterTypes::Enemy) {
        eng::GameObject* root = MakeObject(name);
        // The template is made inactive before the Character is added, so it serves as a source
        // for copies without taking part in the scene itself.
        root->SetActive(false);
        root->AddComponent<Character>()->CharacterType = type;
        return root;
    }

    EnemySpawner* MakeSpot(std::vector<EnemySpawn> list) {
        auto* spot = MakeObject("Spot")->AddComponent<EnemySpawner>();
        // The list must be in place before InitializeSpawner runs, since the spot's total weight,
        // read through SpawnProb, depends on the entries.
        spot->EnemySpawnList = std::move(list);
        spot->InitializeSpawner();
        return spot;
    }

    // A manager over `count` round spawners, wired the way a scene is loaded: the list is
    // in place before the manager is created, so it hears every clear.
    void MakeRounds(int count) {
        eng::GameObject* holder = MakeObject("Enemy Spawner Manager");
        holder->SetActive(false);
        manager = holder->AddComponent<EnemySpawnerManager>();
        manager->ActiveEnemyParent = MakeObject("Active Enemies");
        for (int i = 0; i < count; ++i) {
            auto* round = MakeObject("Round " + std::to_string(i))->AddComponent<RoundEnemySpawner>();
            round->RoundId = i;
            // With an interval of 0 any positive step exceeds it, so by default a round attempts
            // one release per Step. Tests about timing overwrite this value.
            round->SpawnInterval = 0.0f;
            // Just round 0 starts enabled; later rounds stay idle until the manager switches to
            // them.
            round->SetEnabled(i == 0);
            round->OnRoundClear.Add([this](int id) { clears.push_back(id); });
            rounds.push_back(round);
            manager->RoundSpawnerList.emplace_back(round);
        }
        holder->SetActive(true);
    }

    // The fighters released so far under the active-enemy parent, in release order.
    std::vector<Character*> Released() const {
        std::vector<Character*> out;
        eng::Transform& parent = manager->ActiveEnemyParent->transform();
        for (int i = 0; i < parent.childCount(); ++i) {
            // Defeated fighters stay under the parent after DecreaseCurrentEnemy, so an index
            // keeps naming the same release: Released()[1] is the second fighter even once the
            // first has been reported.
            if (Character* c = parent.GetChild(i)->gameObject().GetComponent<Character>()) out.push_back(c);
        }
        return out;
    }

    EnemySpawnerManager* manager = nullptr;
    std::vector<RoundEnemySpawner*> rounds;
    // Ids are appended without removing duplicates, so a round that cleared twice would appear
    // twice.
    std::vector<int> clears;
};

TEST_F(EnemySpawningTest, WeightsOneAndThreeGiveTheFirstEntryOneDrawInFour) {
    eng::GameObject* slime = MakeEnemyTemplate("Slime");
    eng::GameObject* bat = MakeEnemyTemplate("Bat");
    EnemySpawner* spot = MakeSpot({{slime, 1}, {bat, 3}});
    ASSERT_EQ(spot->SpawnProb(), 4);
    // r runs over 1..4, the total included.
    const int expected[] = {0, 1, 1, 1};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(spot->PickWeighted(r), expected[r - 1]) << "r = " << r;
    EXPECT_EQ(spot->PickWeighted(5), -1);
}

TEST_F(EnemySpawningTest, ALastEntryOfWeightOneIsStillDrawn) {
    // A fixed seed makes the 200 draws repeatable. With weights 3 and 1 the bat owns only r = 4,
    // so about 50 bats are expected, and the bounds of 20 and 100 leave wide room on both sides.
    eng::Random::InitState(7);
    eng::GameObject* slime = MakeEnemyTemplate("Slime");
    eng::GameObject* bat = MakeEnemyTemplate("Bat");
    EnemySpawner* spot = MakeSpot({{slime, 3}, {bat, 1}});
    int bats = 0;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(spot->SpawnRandomEnemy());
        // Matching the start of the name is enough, so a suffix on the copy's name would not
        // matter.
        if (spot->LastEnemy()->name.find("Bat") == 0) ++bats;
    }
    // A draw below the total would never reach the bat; with it, about one in four.
    EXPECT_GT(bats, 20);
    EXPECT_LT(bats, 100);
}

TEST_F(EnemySpawningTest, ReleasesWaitStrictlyLongerThanTheInterval) {
    MakeRounds(1);
    rounds[0]->SpawnInterval = 1.0f;
    rounds[0]->EnemySpawnerList.emplace_back(MakeSpot({{MakeEnemyTemplate("Slime"), 1}}));
    for (int i = 0; i < 4; ++i) Step(kDt);  // the timer stands at exactly 1
    EXPECT_EQ(rounds[0]->CurrentEnemySpawned(), 0);
    // The fifth step brings the timer to 1.25, the first value above the interval of 1.
    Step(kDt);
    EXPECT_EQ(rounds[0]->CurrentEnemySpawned(), 1);
    EXPECT_EQ(Released().size(), 1u);
}

TEST_F(EnemySpawningTest, NoMoreThanMaxEnemyInAreaAreAliveAtOnce) {
    MakeRounds(1);
    rounds[0]->MaxEnemySpawned = 5;
    rounds[0]->MaxEnemyInArea = 2;
    rounds[0]->EnemySpawnerList.emplace_back(MakeSpot({{MakeEnemyTemplate("Slime"), 1}}));
    // Two seconds of quarter steps would be enough for all five enemies at this interval, so
    // stopping at two shows the area limit at work.
    RunFor(2.0f, kDt);
    EXPECT_EQ(rounds[0]->CurrentEnemyCount(), 2);
    EXPECT_EQ(rounds[0]->CurrentEnemySpawned(), 2);
    // A defeat lowers the number alive but not the number released. That frees one place, and the
    // next run fills it: alive goes 2, 1, 2 while released goes 2, 2, 3.
    manager->DecreaseCurrentEnemy(Released()[0]);
    EXPECT_EQ(rounds[0]->CurrentEnemyCount(), 1);
    RunFor(1.0f, kDt);
    EXPECT_EQ(rounds[0]->CurrentEnemyCount(), 2);
    EXPECT_EQ(rounds[0]->CurrentEnemySpawned(), 3);
}

TEST_F(EnemySpawningTest, AStartRoundBossComesOnTheFirstActiveFrameBeforeTheInterval) {
    MakeRounds(1);
    rounds[0]->SpawnInterval = 10.0f;
    rounds[0]->BossSpawn = RoundEnemySpawner::SpawnBoss::StartRound;
    rounds[0]->BossPrefab = MakeEnemyTemplate("Golem", CharacterTypes::Boss);
    rounds[0]->BossSpawnPosition = {3.0f, 1.0f, 0.0f};
    rounds[0]->EnemySpawnerList.emplace_back(MakeSpot({{MakeEnemyTemplate("Slime"), 1}}));
    Step(kDt);
    ASSERT_TRUE(rounds[0]->BossCharacter);
    // The boss counts as a release, so it uses up one of the round's MaxEnemySpawned.
    EXPECT_EQ(rounds[0]->CurrentEnemySpawned(), 1);
    eng::GameObject& boss = rounds[0]->BossCharacter->gameObject();
    EXPECT_EQ(boss.name, "Round Boss");
    EXPECT_EQ(boss.transform().parent(), &manager->ActiveEnemyParent->transform());
    EXPECT_EQ(boss.transform().position(), eng::Vector3(3.0f, 1.0f, 0.0f));
    // At most 1.25 seconds have passed by the end of this run, far below the interval of 10, so an
    // ordinary enemy cannot be the one that changes the count.
    RunFor(1.0f, kDt);
    EXPECT_EQ(rounds[0]->CurrentEnemySpawned(), 1);  // no second boss, and the interval is still running
}

// The boss's health goes to the HUD's boss bar; a floating bar on its template is dropped.
TEST_F(EnemySpawningTest, TheBossLosesTheFloatingBarOfItsTemplate) {
    auto* hud = MakeObject("Gameplay UI")->AddComponent<GameplayUIController>();
    hud->BossHPBarSlider = MakeObject("Boss HP")->AddComponent<eng::Slider>();
    hud->BossCanvas = MakeObject("Boss Canvas")->AddComponent<eng::Canvas>();
    // The canvas starts disabled, so finding it enabled after the first step shows that the boss's
    // arrival switched it on.
    hud->BossCanvas->SetEnabled(false);
    MakeRounds(1);
    rounds[0]->BossSpawn = RoundEnemySpawner::SpawnBoss::StartRound;
    eng::GameObject* golem = MakeEnemyTemplate("Golem", CharacterTypes::Boss);
    golem->AddComponent<HealthBar>()->Owner = golem->GetComponent<Character>();
    rounds[0]->BossPrefab = golem;
    Step(kDt);
    ASSERT_TRUE(rounds[0]->BossCharacter);
    eng::GameObject& boss = rounds[0]->BossCharacter->gameObject();
    EXPECT_TRUE(hud->BossCanvas->enabled());
    // The floating bar is looked for one frame after the boss appears, which gives its removal
    // time to take effect.
    Step(kDt);
    EXPECT_EQ(boss.GetComponent<HealthBar>(), nullptr);
}

TEST_F(EnemySpawningTest, AnEndRoundBossIsTheLastRelease) {
    MakeRounds(1);
    rounds[0]->MaxEnemySpawned = 5;
    rounds[0]->BossSpawn = RoundEnemySpawner::SpawnBoss::EndRound;
    rounds[0]->BossPrefab = MakeEnemyTemplate("Golem", CharacterTypes::Boss);
    rounds[0]->EnemySpawnerList.emplace_back(MakeSpot({{MakeEnemyTemplate("Slime"), 1}}));
    // Four steps release four slimes, and the fifth and last place of MaxEnemySpawned = 5 is kept
    // for the boss. The boss is therefore included in the maximum, not added on top of it.
    for (int i = 0; i < 4; ++i) Step(kDt);
    EXPECT_EQ(rounds[0]->CurrentEnemySpawned(), 4);
    EXPECT_FALSE(rounds[0]->BossCharacter);
    Step(kDt);
    EXPECT_EQ(rounds[0]->CurrentEnemySpawned(), 5);
    ASSERT_TRUE(rounds[0]->BossCharacter);
    EXPECT_EQ(rounds[0]->BossCharacter->gameObject().name, "Round Boss");
    RunFor(1.0f, kDt);
    EXPECT_EQ(rounds[0]->CurrentEnemySpawned(), 5);
}

TEST_F(EnemySpawningTest, AllEnemyDefeatedClearsOnTheLastDefeatAfterTheLastRelease) {
    MakeRounds(1);
    rounds[0]->MaxEnemySpawned = 2;
    rounds[0]->EnemySpawnerList.emplace_back(MakeSpot({{MakeEnemyTemplate("Slime"), 1}}));
    Step(kDt);
    // Nobody is left alive here, but only one of two has been released. Clearing needs both
    // conditions, otherwise a quick defeat would end the round before its second enemy came.
    manager->DecreaseCurrentEnemy(Released()[0]);  // one alive of one released: not all released yet
    EXPECT_TRUE(clears.empty());
    Step(kDt);
    ASSERT_EQ(Released().size(), 2u);
    manager->DecreaseCurrentEnemy(Released()[1]);
    EXPECT_EQ(clears, std::vector<int>{0});
    EXPECT_FALSE(rounds[0]->enabled());
    // Reporting the same fighter again must change nothing; the clear list still holds a single 0.
    manager->DecreaseCurrentEnemy(Released()[1]);  // seen already
    EXPECT_EQ(clears, std::vector<int>{0});
}

TEST_F(EnemySpawningTest, BossDefeatedClearsOnTheBossWithEnemiesStillAlive) {
    MakeRounds(1);
    rounds[0]->MaxEnemySpawned = 4;
    rounds[0]->RoundClearCondition = RoundEnemySpawner::ClearCondition::BossDefeated;
    rounds[0]->BossSpawn = RoundEnemySpawner::SpawnBoss::StartRound;
    rounds[0]->BossPrefab = MakeEnemyTemplate("Golem", CharacterTypes::Boss);
    rounds[0]->EnemySpawnerList.emplace_back(MakeSpot({{MakeEnemyTemplate("Slime"), 1}}));
    Step(kDt);
    Step(kDt);
    ASSERT_TRUE(rounds[0]->BossCharacter);
    // The boss came on the first step, so index 1 is the slime from the second.
    manager->DecreaseCurrentEnemy(Released()[1]);  // an enemy: no clear
    EXPECT_TRUE(clears.empty());
    // Two of the four enemies have not been released yet, so under this condition the boss's
    // defeat clears the round without waiting for the rest. The round also lets go of its boss
    // reference.
    manager->DecreaseCurrentEnemy(rounds[0]->BossCharacter.get());
    EXPECT_EQ(clears, std::vector<int>{0});
    EXPECT_FALSE(rounds[0]->BossCharacter);
}

TEST_F(EnemySpawningTest, SpotsThatAreAllEmptyReportTheRoundAfterTheThirdFailedRelease) {
    MakeRounds(1);
    rounds[0]->EnemySpawnerList.emplace_back(MakeSpot({}));
    rounds[0]->EnemySpawnerList.emplace_back(MakeSpot({}));
    // Each step makes one failed attempt, whatever the number of spots. Two failures are tolerated
    // and the third clears the round, so a round with nothing to draw from cannot hold up the
    // stage forever.
    Step(kDt);
    Step(kDt);
    EXPECT_TRUE(clears.empty());
    Step(kDt);
    EXPECT_EQ(clears, std::vector<int>{0});
    EXPECT_FALSE(rounds[0]->enabled());
}

TEST_F(EnemySpawningTest, ARoundWithNothingToReleaseIsClearedOnItsFirstActiveFrame) {
    MakeRounds(1);
    rounds[0]->MaxEnemySpawned = 0;
    Step(kDt);
    EXPECT_EQ(clears, std::vector<int>{0});
    // A second frame must not report the same round again.
    Step(kDt);
    EXPECT_EQ(clears, std::vector<int>{0});
}

TEST_F(EnemySpawningTest, AnEnemyThatOutlivedItsRoundCannotClearTheNextOneEarly) {
    MakeRounds(2);
    eng::GameObject* slime = MakeEnemyTemplate("Slime");
    for (RoundEnemySpawner* round : rounds) {
        round->MaxEnemySpawned = 1;
        round->EnemySpawnerList.emplace_back(MakeSpot({{slime, 1}}));
    }
    Step(kDt);
    Character* survivor = Released()[0];  // say it was invincible at the wipe-out
    // Round 0 has released its one enemy but not cleared when the manager moves on, so the
    // survivor still belongs to round 0.
    manager->ChangeEnemySpawner(1);
    Step(kDt);
    ASSERT_EQ(rounds[1]->CurrentEnemyCount(), 1);
    // The defeat is credited to the round that released the fighter: round 0 reaches zero and
    // clears late, while round 1 keeps its count of 1. Charging the current round instead would
    // have cleared round 1 with its own enemy still alive.
    manager->DecreaseCurrentEnemy(survivor);
    EXPECT_EQ(rounds[1]->CurrentEnemyCount(), 1);
    EXPECT_EQ(clears, std::vector<int>{0});  // round 0 counted its own enemy
    manager->DecreaseCurrentEnemy(Released()[1]);
    EXPECT_EQ(clears, (std::vector<int>{0, 1}));
}

TEST_F(EnemySpawningTest, ClonesAndFightersNoSpawnerReleasedChangeNoCount) {
    MakeRounds(1);
    rounds[0]->EnemySpawnerList.emplace_back(MakeSpot({{MakeEnemyTemplate("Slime"), 1}}));
    Step(kDt);
    ASSERT_EQ(rounds[0]->CurrentEnemyCount(), 1);
    auto* clone = MakeObject("Clone")->AddComponent<Character>();
    clone->CharacterType = CharacterTypes::Clone;
    auto* stranger = MakeObject("Stranger")->AddComponent<Character>();
    stranger->CharacterType = CharacterTypes::Enemy;
    // The three calls cover a fighter of clone type, one of enemy type that no round released, and
    // null. Each must leave the count at 1.
    manager->DecreaseCurrentEnemy(clone);
    manager->DecreaseCurrentEnemy(stranger);
    manager->DecreaseCurrentEnemy(nullptr);
    EXPECT_EQ(rounds[0]->CurrentEnemyCount(), 1);
}

TEST_F(EnemySpawningTest, WalkingBackLeavesTheCurrentSpawnerAndAnEmptyListHasNone) {
    MakeRounds(3);
    // Jumping from round 0 straight to 2 is allowed, but going back to 1 is ignored and leaves
    // that round disabled. Index 7 is outside the three rounds and is ignored too, so the id stays
    // at 2.
    manager->ChangeEnemySpawner(2);
    EXPECT_TRUE(rounds[2]->enabled());
    manager->ChangeEnemySpawner(1);
    EXPECT_EQ(manager->CurrentRoundSpawner(), rounds[2]);
    EXPECT_FALSE(rounds[1]->enabled());
    manager->ChangeEnemySpawner(7);
    EXPECT_EQ(manager->SpawnerId(), 2);

    auto* empty = MakeObject("Empty Manager")->AddComponent<EnemySpawnerManager>();
    // A manager without rounds answers null, so callers have to check the result before using it.
    EXPECT_EQ(empty->CurrentRoundSpawner(), nullptr);
}

TEST_F(EnemySpawningTest, WithoutABundleHandlerNoSpawnerIsFilled) {
    MakeRounds(1);
    // Without a bundle handler the call reports a warning and returns, so a scene lacking one can
    // still run.
    manager->InitializeAllSpawner();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No asset bundle handler!"));
}

}  // namespace
}  // namespace game::testing
