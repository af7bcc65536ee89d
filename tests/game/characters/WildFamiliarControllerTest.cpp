/*
 * Checks a wild familiar's life from spawn to defeat: idling, wandering inside its patrol box, and
 * the two ways it can end, tamed or fled. A test first makes a template, then spawns a copy from
 * the pool, lets time run and reads the controller and character. Defeat sets the tamed flag and
 * deals full damage; sounds, quest progress, money and a particle are then read from the managers.
 * Because defeated familiars return to the pool, some tests also check what a reused instance
 * carries over. Managers and templates must be set up before the spawn that relies on them.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/ItemCollector.h"
#include "game/stages/ItemDropper.h"
#include "game/story/QuestGiver.h"
#include "game/story/QuestManager.h"
#include "game/story/QuestObject.h"
#include "tests/game/characters/WildFamiliarFixture.h"
#include "tests/game/story/QuestDefinitions.h"

namespace game::testing {
namespace {

using Action = CharacterStates::ActionState;

class WildFamiliarControllerTest : public WildFamiliarFixture {
protected:
    // The mission "Tame" counting the objective "Tame Radoro Vud".
    QuestManager* MakeQuests() {
        // The giver gets its quest before LoadActiveQuest runs, so the mission is there to be
        // loaded. The giver stores a pointer to the definition, which is why defs is a member of
        // the fixture and not a local here.
        AuthorRanks(*Manager());
        QuestManager* quests = QuestManager::Instance();
        auto* giver = MakeObject("QuestGiver")->AddComponent<QuestGiver>();
        giver->ListOfQuestData.push_back(&defs.Make("Tame", "Tame Radoro Vud", 5));
        quests->LoadActiveQuest();
        return quests;
    }
    // Get and flee particles as inactive templates, so only spawned copies are found.
    void MakeParticles() {
        auto* objects = MakeObject("Objects")->AddComponent<GeneralObjectManager>();
        for (const char* name : {"Get Particle", "Flee Particle"}) {
            eng::GameObject* p = MakeObject(name);
            p->AddComponent<eng::ParticleSystem>();
            p->SetActive(false);
            (std::string(name) == "Get Particle" ? objects->FamiliarGetParticle : objects->FamiliarFleeParticle) = p;
        }
    }
    // The flag has to be set before the damage. A hit worth the full health ends the familiar
    // inside GetDamage, and the outcome is chosen there.
    void Defeat(Wild& w, bool tamed) {
        w.controller->SetTamed(tamed);
        w.character->GetDamage(w.character->CurrentCharacterStatus.MaxHealth);
    }
    QuestDefinitions defs;
};

TEST_F(WildFamiliarControllerTest, StayingInPlaceItNeverLeavesItsSpawnPoint) {
    MakeWildTemplate([](Wild& t) { t.controller->StayInPlace = true; });
    Wild w = SpawnWild({2.0f, 1.0f, 0.0f});
    // Six seconds is well beyond the 2.5 in which the wandering test expects a familiar to set
    // off, so one that ignored StayInPlace would have moved by now.
    RunFor(6.0f);
    EXPECT_EQ(At(w), eng::Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(w.character->CharacterCurrentAction(), Action::Idle);
}

TEST_F(WildFamiliarControllerTest, AfterIdlingItWandersToAPointOfThePatrolBoxOutsideTheExcludeBox) {
    MakeWildTemplate();
    Wild w = SpawnWild({0.0f, 0.0f, 0.0f});
    for (int pick = 0; pick < 8; ++pick) {
        SCOPED_TRACE(pick);
        ASSERT_TRUE(RunUntil([&] { return w.character->CharacterCurrentAction() == Action::Move; }, 2.5f));
        // The target is read while the familiar is on its way, then compared with where it stops.
        // One axis outside the exclude box is enough: (0.2, 1.5) is a valid target, (0.2, 0.5) is
        // not.
        const eng::Vector3 target = w.controller->MoveTarget();
        EXPECT_TRUE(eng::Mathf::Abs(target.x) >= 1.0f || eng::Mathf::Abs(target.y) >= 1.0f);  // outside 2 × 2
        EXPECT_LE(eng::Mathf::Abs(target.x), 4.0f);  // inside 8 × 4
        EXPECT_LE(eng::Mathf::Abs(target.y), 2.0f);
        ASSERT_TRUE(RunUntil([&] { return w.character->CharacterCurrentAction() == Action::Idle; }, 5.0f));
        EXPECT_NEAR(At(w).x, target.x, 1e-3f);
        EXPECT_NEAR(At(w).y, target.y, 1e-3f);
    }
}

TEST_F(WildFamiliarControllerTest, APatrolBoxWiderThanTheFloorIsNarrowedThenPushedHalfAUnitInside) {
    MakeWildTemplate([](Wild& t) { t.controller->PatrolArea = eng::Bounds({0, 0, 0}, {30, 4, 0}); });
    Wild w = SpawnWild({-9.0f, 0.0f, 0.0f});
    // The floor is 20 wide, so the width drops from 30 to 20. Centred on the spawn point at -9 the
    // box would start at -19; it is pushed to half a unit inside the floor's left edge at -10, so
    // it starts at -9.5 and its centre is 0.5. The exclude box isn't moved along and stays around
    // the spawn point.
    EXPECT_EQ(w.controller->PatrolArea.size(), eng::Vector3(20.0f, 4.0f, 0.0f));
    EXPECT_EQ(w.controller->PatrolArea.center, eng::Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(w.controller->PatrolArea.min().x, -9.5f);
    EXPECT_EQ(w.controller->PatrolExcludeArea.center, eng::Vector3(-9.0f, 0.0f, 0.0f));
}

TEST_F(WildFamiliarControllerTest, TamedAndFledEndsDifferInSoundsQuestDropsAndParticle) {
    MakeSounds();
    MakeParticles();
    QuestManager* quests = MakeQuests();
    auto* collector = MakeObject("Collector")->AddComponent<ItemCollector>();
    MakeWildTemplate([](Wild& t) {
        t.controller->StayInPlace = true;
        // The parts go on the template's body, so each spawned copy has them. The range 7 to 7
        // leaves nothing to chance in the money dropped.
        t.body->AddComponent<QuestObject>()->ObjectiveId = "Tame Radoro Vud";
        t.body->AddComponent<ItemDropper>()->SetDrop({}, int2{7, 7});
    });
    struct Row {
        bool tamed;
        std::vector<std::string> sounds;
        int quest;
        int money;
        const char* particle;
    };
    // The rows share the quest and the collector, so the counts are running totals. The fled row
    // has to come first: after the tamed one it would find 1 and 7 instead of zeros.
    const Row rows[] = {{false, {"Poof"}, 0, 0, "Flee Particle(Clone)"},
                        {true, {"Poof", "Fanfare", "To Familiar"}, 1, 7, "Get Particle(Clone)"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tamed);
        Wild w = SpawnWild({1.0f, 1.0f, 0.0f});
        Step();
        Defeat(w, row.tamed);
        EXPECT_EQ(Played(), row.sounds);
        EXPECT_EQ(quests->ActiveQuestDict.at("Tame Radoro Vud")->Goal.CurrentAmount, row.quest);
        EXPECT_EQ(collector->CollectedMoney, row.money);
        eng::GameObject* particle = eng::GameObject::Find(row.particle);
        ASSERT_NE(particle, nullptr);
        // The particle appears half a unit below the familiar, which was spawned at (1, 1).
        EXPECT_EQ(particle->transform().position(), eng::Vector3(1.0f, 0.5f, 0.0f));
        EXPECT_FALSE(w.root->activeSelf());  // back in the pool
        EXPECT_FALSE(eng::Pool::IsSpawned(w.root));
        // The clips last 10 seconds. Waiting 11 lets them finish, so the next row's list holds
        // only its own sounds.
        RunFor(11.0f);  // the sounds end
        eng::Pool::Despawn(particle);
    }
}

// MakeSounds isn't called here, so no sound manager is set up. The quest report and the return to
// the pool must not depend on the fanfare being played.
TEST_F(WildFamiliarControllerTest, WithoutASoundManagerATamedFamiliarStillReportsItsQuest) {
    QuestManager* quests = MakeQuests();
    MakeWildTemplate([](Wild& t) { t.body->AddComponent<QuestObject>()->ObjectiveId = "Tame Radoro Vud"; });
    Wild w = SpawnWild({0.0f, 0.0f, 0.0f});
    Step();
    Defeat(w, true);
    EXPECT_EQ(quests->ActiveQuestDict.at("Tame Radoro Vud")->Goal.CurrentAmount, 1);
    EXPECT_FALSE(w.root->activeSelf());
}

TEST_F(WildFamiliarControllerTest, ADefeatDuringInvincibilityFramesEndsThemAndTheNextSpawnIsHittable) {
    MakeWildTemplate([](Wild& t) { t.controller->StayInPlace = true; });
    Wild w = SpawnWild({0.0f, 0.0f, 0.0f});
    // The layer is noted before the hit, so that the check after the defeat can tell whether the
    // body got its own layer back.
    const int layer = w.body->layer;
    Step();
    w.controller->KnockbackCharacter(1.0f, DamageArea::ForceDirection::Left);
    ASSERT_TRUE(w.controller->InInvincibleFrames());
    ASSERT_TRUE(w.controller->Invincible);
    Defeat(w, true);
    EXPECT_FALSE(w.controller->InInvincibleFrames());
    EXPECT_FALSE(w.controller->Invincible);
    EXPECT_EQ(w.body->layer, layer);

    // A pooled instance keeps its field values between uses, so the next spawn has to reset them
    // itself. The flag is set by hand because the defeat above has already cleared it.
    w.controller->Invincible = true;  // as an invincibility effect would leave it
    Wild again = SpawnWild({0.0f, 0.0f, 0.0f});
    ASSERT_EQ(again.controller, w.controller);  // the same instance, from the pool
    EXPECT_FALSE(again.controller->Invincible);
    EXPECT_EQ(again.character->CharacterCurrentAction(), Action::Idle);
    EXPECT_EQ(again.controller->HitCount(), 0);
}

TEST_F(WildFamiliarControllerTest, AWithdrawnPermitFreezesIt) {
    MakeWildTemplate([](Wild& t) { t.controller->PatrolIdleTime = 0.5f; });
    Wild w = SpawnWild({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(w.controller->ControlPermited);  // the battle is ready
    // The permit is taken away before the first step, so the idle timer must still be exactly 0
    // after two seconds. With an idle time of 0.5 a permitted familiar would have set off long
    // before that.
    w.controller->ControlPermited = false;
    RunFor(2.0f);
    EXPECT_EQ(w.controller->IdleTimer(), 0.0f);
    EXPECT_EQ(At(w), eng::Vector3(0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace game::testing
