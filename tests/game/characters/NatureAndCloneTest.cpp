/*
 * These tests cover fighters of type Nature, which cast on a timer and cannot be pushed, and
 * clones that report when they are disabled. A casting probe counts uses and can refuse to stop,
 * which exposes the timer's behaviour. The clone ability tests then build a clone template and a
 * boss that owns the ability, cast by hand and follow the clone list through casts, the owner's
 * defeat and the ability's destruction. Time moves only when a test steps frames, so counts are
 * exact per frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/BossController.h"
#include "game/characters/Clone.h"
#include "game/characters/EnemyController.h"
#include "game/characters/NatureCharacterController.h"
#include "game/combat/CloneAbility.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/EnemyFixture.h"

namespace game::testing {
namespace {

using Action = CharacterStates::ActionState;
using Dir = DamageArea::ForceDirection;

// Counts its casts; with `stayInUse` a stop leaves it in use, as a long cast would be.
class NatureCastProbe : public Ability {
public:
    int uses = 0;
    bool stayInUse = false;
    void UseAbility() override {
        Ability::UseAbility();
        ++uses;
    }
    // Swallowing the stop keeps the ability's state in use, so the controller's next attempt finds
    // it busy. A test that sets this must put the state back by hand.
    void StopAbility() override {
        if (!stayInUse) Ability::StopAbility();
    }
};

class NatureAndCloneTest : public EnemyFixture {
protected:
    NatureAndCloneTest() {
        level = MakeStateOnlyLevel(log);
        level->BattleReady = true;
        MakeFloor(eng::Bounds({0, 0, 0}, {40, 10, 0}));
    }

    AiFighter MakeNature(const std::function<void(AiFighter&, NatureCharacterController&)>& configure = {}) {
        return MakeAi<NatureCharacterController, NatureCastProbe>({0, 0, 0}, CharacterTypes::Nature, 9, configure, 100,
                                                                   "Plant");
    }
    static NatureCastProbe& Cast(const AiFighter& f) { return *f.body->GetComponent<NatureCastProbe>(); }
    // Only strength and layer are filled in. The default layer 8 is the player's, opposite the
    // fighters here on layer 9.
    static CharacterStatus Attacker(int strength, int layer = 8) {
        CharacterStatus s;
        s.Strength = strength;
        s.CharacterLayer = layer;
        return s;
    }

    LevelManager* level = nullptr;
};

TEST_F(NatureAndCloneTest, NatureCastsOnItsFirstFrameThenEveryCooldown) {
    AiFighter n = MakeNature();
    // Quarter-second frames add up exactly: the timer passes 2 on the ninth frame after a cast.
    RunFor(0.25f, 0.25f);
    EXPECT_EQ(Cast(n).uses, 1);
    // Eight frames of 0.25 s bring the timer to exactly 2.0, which is not enough; the ninth brings
    // it to 2.25 and casts.
    RunFor(2.0f, 0.25f);
    EXPECT_EQ(Cast(n).uses, 1) << "2.0 is not past the cool-down";
    RunFor(0.25f, 0.25f);
    EXPECT_EQ(Cast(n).uses, 2);
    EXPECT_EQ(Cast(n).CurrentState, AbilityStates::AfterUse) << "the late step ends the cast";
}

TEST_F(NatureAndCloneTest, NatureSkipsACastWhileTheLastIsStillInUse) {
    AiFighter n = MakeNature([](AiFighter& f, NatureCharacterController&) {
        f.body->GetComponent<NatureCastProbe>()->stayInUse = true;
    });
    RunFor(0.25f, 0.25f);
    ASSERT_EQ(Cast(n).uses, 1);
    // Nine frames pass the cool-down, so a cast is due here but skipped because the last one is
    // still in use.
    RunFor(2.25f, 0.25f);
    EXPECT_EQ(Cast(n).uses, 1);
    Cast(n).stayInUse = false;
    // The swallowed stop left the ability in use, so it is set idle by hand. The next cast still
    // takes nine more frames, because the skipped one reset the timer.
    Cast(n).CurrentState = AbilityStates::Idle;
    RunFor(2.0f, 0.25f);
    EXPECT_EQ(Cast(n).uses, 1) << "the skipped cast restarted the period";
    RunFor(0.25f, 0.25f);
    EXPECT_EQ(Cast(n).uses, 2);
}

TEST_F(NatureAndCloneTest, NatureDamageFormula) {
    struct Row {
        int strength, defense;
        float expected;
    };
    // The rows with strength above zero fit strength squared / 25, divided by 1 + 0.2 x defense /
    // strength. For 50 and 50 that is 100 / 1.2 = 83.3333; for 25 and 100 it is 25 / 1.8 =
    // 13.8889. Zero strength must give 0, not an invalid number.
    for (const Row row : {Row{50, 0, 100.0f}, Row{50, 50, 83.3333f}, Row{25, 100, 13.8889f}, Row{0, 10, 0.0f}}) {
        EXPECT_NEAR(NatureCharacterController::NatureDamage(row.strength, row.defense, 1.0f), row.expected, 1e-3f)
            << row.strength << "/" << row.defense;
    }
    // The last argument scales the result linearly: half of 83.3333 is 41.6667.
    EXPECT_NEAR(NatureCharacterController::NatureDamage(50, 50, 0.5f), 41.6667f, 1e-3f);
}

TEST_F(NatureAndCloneTest, NatureIsNeverPushedAboutAndHonoursBattleReady) {
    AiFighter n = MakeNature([](AiFighter& f, NatureCharacterController& c) {
        // With a limit of one hit, an ordinary fighter would be due a knockback at once, so
        // standing still here is a strict check.
        c.HitUntilKnockback = 1;
        // Zero defense keeps each hit at 1 point after rounding, so five hits take exactly 5 of
        // the 100 health.
        f.character->_data->Defense = 0;
    });
    auto& c = Ctl<NatureCharacterController>(n);
    const eng::Vector3 at = n.body->transform().position();
    for (int i = 0; i < 5; ++i) c.OnGetDamage(Attacker(5), 1.0f, 50.0f, Dir::Right);
    // Strength 5, defense 0: 0.2 x 5 = 1 a hit, spread 0.95 to 1.05.
    EXPECT_EQ(n.character->CurrentHealth, 95);
    c.OnGetDamage(3);
    EXPECT_EQ(n.character->CurrentHealth, 92);
    c.KnockbackCharacter(50.0f, Dir::Right);
    c.KnockbackCharacterWithoutIFrame(50.0f, Dir::Left);
    c.StepBackCharacter(50.0f, Dir::Left);
    RunFor(0.5f);
    EXPECT_NE(n.character->CharacterCurrentAction(), Action::Knockback);
    EXPECT_FALSE(c.InKnockbackMotion());
    EXPECT_FALSE(c.InInvincibleFrames());
    EXPECT_EQ(n.body->transform().position(), at);

    level->BattleReady = false;
    c.OnGetDamage(Attacker(50), 1.0f, 0.0f, Dir::Right);
    EXPECT_EQ(n.character->CurrentHealth, 92) << "no hits before the battle is ready";
}

TEST_F(NatureAndCloneTest, NatureTakesZeroFromStrengthZeroAndVanishesAtDefeat) {
    pooled = true;
    AiFighter n = MakeNature();
    auto& c = Ctl<NatureCharacterController>(n);
    c.OnGetDamage(Attacker(0), 1.0f, 0.0f, Dir::Right);
    // Full health shows that there is no minimum damage of 1 for this kind of fighter.
    EXPECT_EQ(n.character->CurrentHealth, 100);
    n.character->GetDamage(1000, Character::DamageType::EnemyAttack);
    // No frame is stepped between the defeat and this check, so the root must be switched off
    // inside the damage call itself.
    EXPECT_FALSE(n.root->activeSelf()) << "back to the pool at once";
}

TEST_F(NatureAndCloneTest, CloneReportsEveryDisableOnce) {
    AiFighter f = MakeAi<ProbeController>({0, 0, 0}, CharacterTypes::Clone, 9, [](AiFighter& a, ProbeController&) {
        a.body->AddComponent<Clone>();
    });
    auto* clone = f.body->GetComponent<Clone>();
    std::vector<Character*> reports;
    clone->OnDefeated.Add([&](Character* c) { reports.push_back(c); });
    // The report comes from being disabled, whether the body itself or its root is switched off.
    // Switching the body on again must add none, which leaves two reports.
    f.body->SetActive(false);
    f.body->SetActive(true);
    f.root->SetActive(false);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], f.character);
    EXPECT_EQ(reports[1], f.character);
}

// Clones spawned by a boss that stays on the floor 1.5 s after its defeat.
class CloneAbilityTest : public NatureAndCloneTest {
protected:
    CloneAbilityTest() {
        // The flag applies to the template alone and is cleared before the owner is made, so the
        // boss is a live fighter. The template comes first because the owner's set-up stores it as
        // the clone prefab.
        asTemplate = true;
        cloneTemplate = MakeAi<EnemyController>({0, 0, 0}, CharacterTypes::Clone, 9, [](AiFighter& a, EnemyController&) {
            a.body->AddComponent<Clone>();
        }, 30, "Clone").root;
        asTemplate = false;
        owner = MakeAi<BossController, CloneAbility>({0, 0, 0}, CharacterTypes::Boss, 9, [&](AiFighter& a, BossController& b) {
            b.ControlPermited = false;
            // This local name hides the member of the same name, which is filled in after the
            // owner has been built.
            auto* ability = a.body->GetComponent<CloneAbility>();
            ability->ClonePrefab = cloneTemplate;
            // The owner stands at the origin, so this offset is also the world position expected
            // of a new clone.
            ability->ClonePos = {1, 0, 0};
        }, 100, "Owner");
        level->BattleReady = false;  // the boss decides nothing; the test casts
        ability = owner.body->GetComponent<CloneAbility>();
    }
    // A list entry may be null or switched off and still count in CloneCount, so living clones are
    // counted separately.
    int Alive() const {
        int n = 0;
        for (int i = 0; i < ability->CloneCount(); ++i) {
            if (ability->CloneAt(i) && ability->CloneAt(i)->isActiveAndEnabled()) ++n;
        }
        return n;
    }
    // Use and stop fall in the same frame, and the step then lets the new clones and list changes
    // take effect.
    void Cast() {
        ability->UseAbility();
        ability->StopAbility();
        Step();
    }

    eng::GameObject* cloneTemplate = nullptr;
    AiFighter owner;
    CloneAbility* ability = nullptr;
};

TEST_F(CloneAbilityTest, EachCastAddsThreeAndRemovesOne) {
    Cast();
    EXPECT_EQ(ability->CloneCount(), 3);
    EXPECT_EQ(Alive(), 3);
    EXPECT_EQ(ability->LastClone()->transform().position(), eng::Vector3(1, 0, 0));
    Cast();
    // The first cast goes from 0 to 3 with nothing to remove; the second adds 3 and wipes out 1,
    // so 3 + 3 - 1 = 5. That is why the log shows two uses but a single wipe-out.
    EXPECT_EQ(ability->CloneCount(), 5);
    EXPECT_EQ(Alive(), 5);
    EXPECT_EQ(log.Count(eng::LogLevel::Info, "Use"), 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Info, "wipeout"), 1);
}

TEST_F(CloneAbilityTest, OwnerDefeatWipesOutOneClonePerFrame) {
    Cast();
    Cast();
    ASSERT_EQ(ability->CloneCount(), 5);
    level->BattleReady = true;
    // The damage far exceeds the owner's 100 health, so this one call defeats it.
    owner.character->GetDamage(1000);
    ASSERT_TRUE(owner.body->activeInHierarchy()) << "the boss stays on the floor for a while";
    // The five clones go one per step, 4 down to 0. The owner's body must stay active for this, as
    // its ability does the work frame by frame.
    for (int expected = 4; expected >= 0; --expected) {
        Step();
        EXPECT_EQ(ability->CloneCount(), expected);
    }
    // One more step checks that an empty list is left alone.
    Step();
    EXPECT_EQ(ability->CloneCount(), 0);
}

TEST_F(CloneAbilityTest, DroppedEntriesAndADestroyedAbilityStopListening) {
    Cast();
    ASSERT_EQ(ability->CloneCount(), 3);
    // The first clone's fighter data is switched off: the next wipe-out drops it unheard.
    Character* first = ability->CloneAt(0);
    // The clone is looked up before the wipe-out, because its entry leaves the list there and
    // could not be reached through CloneAt afterwards.
    Clone* firstClone = first->GetComponent<Clone>();
    first->SetEnabled(false);
    ability->WipeoutCurrentClone();
    EXPECT_FALSE(firstClone->OnDefeated.HasListeners());
    // Dropping the disabled entry does not use up the wipe-out: it goes on to defeat the next
    // clone, so 3 - 1 - 1 = 1.
    EXPECT_EQ(ability->CloneCount(), 1) << "dropped the first, defeated the second";

    Clone* last = ability->CloneAt(0)->GetComponent<Clone>();
    ASSERT_TRUE(last->OnDefeated.HasListeners());
    eng::Destroy(ability);
    // Destruction takes effect during the step. The surviving clone must have lost its listener by
    // then, or its next report would call into a destroyed ability.
    Step();
    EXPECT_FALSE(last->OnDefeated.HasListeners());
}

}  // namespace

ENG_REGISTER(NatureCastProbe, Ability)

}  // namespace game::testing
