#pragma once
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/PatrolSearch.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Ability;
class AbilityHandle;
class Irregularity;

// The decision maker of an ordinary enemy: wanders in its patrol box until somebody is
// near, then picks abilities at random, walks to a spot beside the target and attacks in
// combos; may run away, turn stealthy or blow itself up; on defeat it drops, reports and
// goes back to the pool with its root.
class EnemyController : public CharacterControllerBase {
public:
    bool StayInPlace = false;
    bool RunAwayFromPlayer = false;
    bool CanBeIrregular = false;
    eng::Bounds PatrolArea;         // only the size is authored; recentred at every enable
    eng::Bounds PatrolExcludeArea;  // the same
    float PatrolIdleTime = 2.0f;
    float AttackCoolDown = 2.0f;
    float ComboCutLimit = 0.3f;
    int MaxAttackInSamePlace = 3;
    eng::Ref<eng::GameObject> SpawnParticleOverride;
    eng::Ref<eng::GameObject> KilledParticleOverride;
    eng::RoutineHandle ChargingAbility;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    void Attack() override;
    void MoveCharacter() override;
    void OnGetDamage(const CharacterStatus& attacker, float skillVal, float knockbackForce,
                     ForceDirection forceDirection) override;
    void OnGetDamage(int damage) override { CharacterControllerBase::OnGetDamage(damage); }
    void KnockbackCharacter(float force, ForceDirection forceDirection) override;
    void OnGetDefeated() override;
    void RemoveTarget(bool revertCombatMode, bool resetTargetLayer) override;
    // Sets off the trait's bomb at the feet.
    virtual void Destruct();

    void IdleAction();
    void MoveAction();
    void CheckTargetInPatrolArea();
    void CheckAbilityTargetInPatrolArea(int targetLayer);
    void CheckAbilityRange();
    void MoveToTarget();
    void MoveAwayFromTarget();
    void LockFacingToTarget();
    bool InCombo() const;
    // One frame's walk: never below 0, or a negative jitter would walk a slow enemy away
    // from its goal.
    static float StepLength(float speed, float addedSpeed, float dt);
    void Stealth(bool isStealth);
    void ResetPatrolArea();

    Character* Target() const { return _target.get(); }
    void SetTarget(Character* target) { _target = target; }
    const eng::Vector3& MoveTarget() const { return _moveTarget; }
    bool CombatMode() const { return _combatMode; }
    bool Irregular() const { return _irregular; }
    bool IsDefeated() const { return _isDefeated; }
    bool IsAttacking() const { return _isAttacking; }
    bool IsStealth() const { return _isStealth; }
    bool IsRunningAway() const { return _isRunningAway; }
    int AttackCounter() const { return _attackCounter; }
    int AttackInSamePlaceCounter() const { return _attackInSamePlaceCounter; }
    const PatrolSearch::Slots& Slots() const { return _colliiderInsidePatrol; }
    const eng::Bounds& CurrentPatrolArea() const { return _currentPatrolArea; }

    static void Reflect(eng::TypeBuilder<EnemyController>& t);

protected:
    eng::Routine MoveAndAttack();
    eng::Routine ChargeAndAttack();
    eng::Routine RunFromTarget();
    eng::Routine DelayDead();
    eng::Routine SelfDestruct();

    AbilityHandle* Handle() const;
    Ability* CurrentAbility() const;
    // The target's box edge that faces this enemy, and the sign of the target's side.
    eng::Vector3 NearEdge(float& side) const;
    // A charge when the ability charges, else the attack where it stands.
    void AttackFromHere(Ability& ability);
    void AttackInPlace(Ability& ability);
    // Leaves an approach or a charge that cannot go on.
    void GiveUpAttack();
    void SpawnKilledParticle();
    void ReturnRoot();
    void SetSpriteWhite();
    bool SelfDestructOnDefeat() const;

    bool _irregular = false;
    eng::Ref<Character> _target;
    eng::Vector3 _moveTarget{0.0f, 0.0f, 0.0f};
    eng::Bounds _currentPatrolArea;
    PatrolSearch::Slots _colliiderInsidePatrol;
    std::vector<Character*> _tempCharacterInsidePatrol;
    bool _combatMode = false;
    float _idleTimer = 0.0f;
    int _attackCounter = 0;
    float _attackCoolDownTimer = 0.0f;
    float _comboTimer = 0.0f;
    int _attackInSamePlaceCounter = 0;
    bool _isAttacking = false;
    bool _isDefeated = false;
    bool _moveHorizontalOnly = false;
    float _randomDynamicMoveDuration = 1.0f;
    float _randomDynamicMoveTimer = 0.0f;
    float _randomProximity = 2.0f;
    float _randomAddedSpeed = 0.0f;
    float _randomFarAddedSpeed = 0.0f;
    eng::Ref<Irregularity> _irregularity;
    bool _isRunningAway = false;
    eng::RoutineHandle _runAwayRoutine;
    bool _isStealth = false;
};

}  // namespace game
