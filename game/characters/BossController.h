#pragma once
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/CharacterFacing.h"
#include "game/characters/PatrolSearch.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Ability;
class AbilityHandle;

// The decision maker of a stage boss: the enemy's loop without jitter, running away,
// stealth or drops, plus a main target, the ultimate offered at low health after a
// cool-down, and an optional skip of an attack whose target ran out of reach.
class BossController : public CharacterControllerBase {
public:
    static constexpr float kParticleDelay = 1.45f;  // defeat to the vanishing particle
    static constexpr float kDestroyDelay = 1.5f;    // defeat to the root's destruction

    bool StayInPlace = false;
    bool EnableSkipAbility = false;
    eng::Bounds PatrolArea;
    eng::Bounds PatrolExcludeArea;
    float PatrolIdleTime = 2.0f;
    float AttackCoolDown = 2.0f;
    float ComboCutLimit = 0.3f;
    int MaxAttackInSamePlace = 3;
    eng::Ref<eng::GameObject> WalkParticle;
    int HPUltimateThreshold = 70;  // percent of the maximum health
    float UltimateCooldown = 25.0f;
    eng::RoutineHandle ChargingAbility;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void Attack() override;
    void MoveCharacter() override;
    void OnGetDamage(const CharacterStatus& attacker, float skillVal, float knockbackForce,
                     ForceDirection forceDirection) override;
    void OnGetDamage(int damage) override { CharacterControllerBase::OnGetDamage(damage); }
    void OnGetDefeated() override;
    void RemoveTarget(bool revertCombatMode, bool resetTargetLayer) override;

    void IdleAction();
    void MoveAction();
    void CheckTargetInPatrolArea();
    void CheckAbilityTargetInPatrolArea(int targetLayer);
    void CheckAbilityRange();
    void MoveToTarget();
    void LockFacingToTarget();
    bool InCombo() const;
    bool UltimateReady() const;
    void ResetUltimate();
    void FlipWalkParticle(CharacterFacing facing);

    Character* Target() const { return _target.get(); }
    void SetTarget(Character* target) { _target = target; }
    Character* MainTarget() const { return _mainTarget.get(); }
    bool CombatMode() const { return _combatMode; }
    bool IsDefeated() const { return _isDefeated; }
    bool IsAttacking() const { return _isAttacking; }
    float UltimateTimer() const { return _ultimateTimer; }
    int ParticleTweenId() const { return _particleTweenId; }
    const eng::Vector3& MoveTarget() const { return _moveTarget; }

    static void Reflect(eng::TypeBuilder<BossController>& t);

protected:
    eng::Routine MoveAndAttack();
    eng::Routine ChargeAndAttack();

    AbilityHandle* Handle() const;
    Ability* CurrentAbility() const;
    Ability* Ultimate() const;
    eng::Vector3 NearEdge(float& side) const;
    // The candidates of the counting slots whose objects are in the scene.
    void CollectCandidates();
    // A charge when the ability charges, else the attack where it stands.
    void AttackFromHere(Ability& ability);
    void AttackInPlace(Ability& ability);
    void GiveUpAttack();
    void SetSpriteWhite();
    void CancelParticleCall();

    eng::Ref<Character> _target;
    eng::Ref<Character> _mainTarget;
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
    float _ultimateTimer = 0.0f;
    int _particleTweenId = 0;
};

}  // namespace game
