#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "game/characters/AttackTracker.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/Ability.h"
#include "game/combat/AbilityHandle.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/core/CharacterData.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {

// A controller that counts what the fighter data asks of it.
class ProbeController : public CharacterControllerBase {
public:
    int defeatedCalls = 0;
    std::vector<int> heals;

    void OnGetDefeated() override { ++defeatedCalls; }
    // Steps the machine as the fighters' controllers do.
    void Update() override { _stateMachine.Update(); }
    void FixedUpdate() override { _stateMachine.FixedUpdate(); }
    void OnGetHeal(int heal) override {
        heals.push_back(heal);
        CharacterControllerBase::OnGetHeal(heal);
    }
    // The states the base builds, for driving them from tests.
    AttackState& attack() { return *_attackState; }
    ChargeState& charge() { return *_chargeState; }
    MoveState& move() { return *_moveState; }
    KnockbackState& knockback() { return *_knockbackState; }
    DeadState& dead() { return *_deadState; }
};

// One fighter: a root object with a body child carrying the fighter's components.
struct Fighter {
    eng::GameObject* root = nullptr;
    eng::GameObject* body = nullptr;
    eng::Animator* animator = nullptr;
    Character* character = nullptr;
    ProbeController* controller = nullptr;
    StatusEffectEquip* statusEquip = nullptr;
    AttackTracker* tracker = nullptr;
    Ability* ability = nullptr;
    AbilityHandle* handle = nullptr;
};

// Fighters built in code with a small animator of tagged states, and data assets made on
// the spot. The fixture's settings name layers 8 "Player", 9 "Enemy" and 22, 23.
class FighterFixture : public SaveFixture {
protected:
    FighterFixture();

    // The body is set up when it becomes active, after configure has run on the parts.
    Fighter MakeFighter(CharacterTypes type, const std::function<void(Fighter&)>& configure = {},
                        const std::string& name = "Fighter");
    // Stat data at level 1: the base values themselves.
    CharacterData* MakeData(int maxHealth, int strength = 10, int maxEnergy = 100, float speed = 5.0f);
    // States: Idle (default), "Attack" 0.5 s (AttackHash 1), "Attack Long" 1 s (2), "Attack
    // No Clip" tagged without a clip (3), "Ultimate" 1.2 s, "Charge", "Dash", "Knockback"
    // 0.4 s, "Dead" 0.8 s; the triggers and bools of the fighters lead there from any state.
    eng::AnimatorController* FighterController();

    static void SetStick(float horizontal, float vertical) {
        eng::Input::Script::SetAxis("Horizontal", horizontal);
        eng::Input::Script::SetAxis("Vertical", vertical);
    }
    std::string CurrentStateName(const eng::Animator& animator) const;

    std::vector<std::unique_ptr<eng::Object>> assets;
    eng::AnimatorController* controller_ = nullptr;
};

}  // namespace game::testing
