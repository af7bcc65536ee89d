/*
 * These tests load real fighter templates from the content folder, instantiate them and check the
 * result against the code that drives fighters. Place turns a bundle and template name into a live
 * object, and ExpectTaggedStates then compares its animator with the parameter and tag names the
 * states rely on. Two tests check set-up values, and the last runs an attack on the real animator
 * until it finishes. The content root has to be set before the first bundle is loaded.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/platform/Application.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/FootCollider.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

// The shipped fighter templates: the knight in "shared", the slime in "enemy_forest".
class FighterContentTest : public FighterFixture {
protected:
    // Bundles are loaded by bare name, so the root must be in place before a test body calls
    // Place.
    FighterContentTest() { eng::Application::SetContentRoot(SourceDir() / "content"); }

    // A missing bundle or template gives null instead of a crash, so callers must assert on the
    // result before using it. The returned object is an instance, not the template itself.
    eng::GameObject* Place(const std::string& bundleName, const std::string& name) {
        eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile(bundleName);
        if (!bundle) return nullptr;
        eng::GameObject* tmpl = bundle->LoadAsset<eng::GameObject>(name);
        return tmpl ? eng::Instantiate(*tmpl) : nullptr;
    }
    // Every state tag the fighters wait for is reached from Idle through its parameter.
    void ExpectTaggedStates(Character& c, const std::vector<std::string>& tags) {
        // A failed ASSERT leaves this helper but not the calling test; it guards the dereference
        // on the next line.
        ASSERT_TRUE(c.CharacterAnimator);
        eng::Animator& a = *c.CharacterAnimator;
        // Both fighters need the full parameter list, even the slime, whose expected tags include
        // neither Ultimate nor Dash.
        for (const char* name : {"IsIdle", "IsRun", "IsCharge", "IsDash", "AttackHash", "Attack", "Ultimate",
                                 "Knockback", "IsDefeated"}) {
            bool found = false;
            for (const auto& p : a.runtimeAnimatorController()->parameters) found |= p.name == name;
            EXPECT_TRUE(found) << name;
        }
        // A tag counts as found when at least one state on layer 0 carries it; other layers are
        // not searched.
        for (const std::string& tag : tags) {
            bool found = false;
            for (const auto& s : a.runtimeAnimatorController()->layers[0].states) found |= s.tag == tag;
            EXPECT_TRUE(found) << tag;
        }
    }
};

TEST_F(FighterContentTest, TheKnightIsSetUpFromHisData) {
    eng::GameObject* knight = Place("shared", "Knight");
    ASSERT_NE(knight, nullptr);
    auto* c = knight->GetComponentInChildren<Character>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->CharacterType, CharacterTypes::Player);
    EXPECT_EQ(c->CurrentCharacterStatus.CharacterLayer, eng::LayerMask::NameToLayer("Player"));
    EXPECT_EQ(c->CurrentCharacterStatus.MaxHealth, 500);  // 500 x the health curve at level 1
    EXPECT_EQ(c->CurrentCharacterStatus.Strength, 20);
    EXPECT_EQ(c->CurrentHealth, 500);
    ASSERT_TRUE(c->CharacterController);
    EXPECT_EQ(c->CharacterController->ColliderSize(), eng::Vector3(1, 1.5f, 0));
    ASSERT_TRUE(c->CharacterAbilityHandle);
    EXPECT_TRUE(c->CharacterAbilityHandle->CurrentAbility);
    // The ability must point back to this very character, which shows that the instance was wired
    // up and not left tied to the template.
    EXPECT_EQ(c->CharacterAbilityHandle->CurrentAbility->Owner(), c);
    EXPECT_NE(knight->GetComponentInChildren<FootCollider>(), nullptr);
    EXPECT_EQ(CharacterManager::TryGetInstance()->Player(), c);
    ExpectTaggedStates(*c, {"Attack", "Ultimate", "Charge", "Dash", "Knockback", "Dead"});
}

TEST_F(FighterContentTest, TheSlimeIsAnEnemyWithItsOwnAnimator) {
    eng::GameObject* slime = Place("enemy_forest", "Slime");
    ASSERT_NE(slime, nullptr);
    auto* c = slime->GetComponentInChildren<Character>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->CharacterType, CharacterTypes::Enemy);
    EXPECT_EQ(c->CurrentCharacterStatus.CharacterLayer, eng::LayerMask::NameToLayer("Enemy"));
    EXPECT_EQ(c->CurrentCharacterStatus.MaxHealth, 60);
    EXPECT_EQ(c->CurrentCharacterStatus.Strength, 8);
    ExpectTaggedStates(*c, {"Attack", "Charge", "Knockback", "Dead"});
}

TEST_F(FighterContentTest, TheKnightsAttackPlaysAndEnds) {
    eng::GameObject* knight = Place("shared", "Knight");
    ASSERT_NE(knight, nullptr);
    auto* c = knight->GetComponentInChildren<Character>();
    ASSERT_NE(c, nullptr);
    // The state is declared before the machine, so it is destroyed after it and the machine's
    // pointer stays valid throughout.
    AttackState attack(*c);
    StateMachine machine;
    machine.ExecuteState(&attack);
    // This local machine belongs to no controller, so the predicate has to update it on each poll.
    // An attack that ends by itself leaves the current state null; the 2 s limit stops a stuck one
    // from hanging the test.
    bool ended = RunUntil(
        [&] {
            machine.Update();
            return machine.CurrentState() == nullptr;
        },
        2.0f);
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace game::testing
