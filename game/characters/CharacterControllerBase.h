#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/characters/AttackState.h"
#include "game/characters/ChargeState.h"
#include "game/characters/DeadState.h"
#include "game/characters/KnockbackState.h"
#include "game/characters/MoveState.h"
#include "game/characters/StateMachine.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;

// Base of every fighter's controller, on the body next to its Character. For now the
// machine with the common states, the permits, the body box size and the intake steps
// the fighter data calls; requests, damage intake and knockback come with the controllers.
class CharacterControllerBase : public eng::Behaviour {
public:
    bool ControlPermited = true;
    bool Invincible = false;  // hits are ignored while set
    float CharacterMass = 1.0f;
    int HitUntilKnockback = 2;
    float InvincibleFrameDuration = 2.0f;
    float ChargeTimeMultiplier = 1.0f;
    bool UseColliderBounds = true;
    eng::Bounds CharacterBounds;
    eng::Vector3 BoundsOffset{0.0f, 0.0f, 0.0f};
    int TargetLayerMask = 0;
    bool CantForceStepBack = false;

    // Set while the fighter stands in a no-knockback zone.
    bool NoKnockback() const { return _noKnockback; }
    void SetNoKnockback(bool value) { _noKnockback = value; }

    // The body box size; the authored CharacterBounds until the box was filled.
    eng::Vector3 ColliderSize();

    // Creation: builds the machine's common states.
    void Awake() override;
    // A fighter taken back from the pool stands in no zone yet.
    void OnEnable() override;

    virtual void OnGetHeal(int heal);
    virtual void OnUpdateEnergy(int energyPoint);
    virtual void OnGetDefeated() {}
    // Empties the queue of follow-up states; the running one goes on.
    void ClearStateMachine() { _stateMachine.NextStateList.clear(); }

    StateMachine& stateMachine() { return _stateMachine; }
    Character* character() const { return _character.get(); }

    static void Reflect(eng::TypeBuilder<CharacterControllerBase>& t);

protected:
    int _hitCount = 0;
    eng::Ref<Character> _character;
    StateMachine _stateMachine;
    std::unique_ptr<AttackState> _attackState;
    std::unique_ptr<ChargeState> _chargeState;
    std::unique_ptr<MoveState> _moveState;
    std::unique_ptr<KnockbackState> _knockbackState;
    std::unique_ptr<DeadState> _deadState;
    eng::Vector3 _diffToParent{0.0f, 0.0f, 0.0f};  // root position minus body position
    eng::Bounds _characterBounds;

private:
    bool _noKnockback = false;
};

}  // namespace game
