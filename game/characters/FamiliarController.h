#pragma once
#include <array>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Ability;
class AbilityHandle;
class FamiliarEquip;

// The knight's companion: follows a station point beside him, notices opponents in a
// patrol box around itself, approaches them at its ability's range and attacks in rows
// with a cool-down, and comes back when it strays too far from the knight.
class FamiliarController : public CharacterControllerBase {
public:
    enum class FamiliarType : int { Fly = 0, Ground = 1 };

    eng::Ref<Character> Owner;
    FamiliarType Type = FamiliarType::Fly;
    float MaxDistanceToOwner = 8.0f;  // the leash; also the vertical reach of an attack
    eng::Bounds PatrolArea;           // only the size is authored; the centre follows the familiar
    int MaxConsecutiveAttack = 2;
    float AttackCoolDown = 2.0f;
    eng::RoutineHandle ChargingAbility;

    // Binds the familiar to its owner and the station of its kind.
    virtual void InitializeFamiliar(Character& owner);
    void ChangeCombatPermit(bool permit) { _combatPermit = permit; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void Attack() override;
    void MoveCharacter() override;
    void OnGetDamage(const CharacterStatus& attacker, float skillVal, float knockbackForce,
                     ForceDirection forceDirection) override;
    using CharacterControllerBase::OnGetDamage;
    void RemoveTarget(bool revertCombatMode, bool resetTargetLayer) override;

    void IdleAction();
    void MoveAction();
    void CheckTargetInPatrolArea();
    void CheckAbilityTargetInPatrolArea(int targetLayer);
    void CheckAbilityRange();
    void MoveToTarget();
    void LockFacingToTarget();

    bool CombatPermit() const { return _combatPermit; }
    bool CombatMode() const { return _combatMode; }
    Character* Target() const { return _target.get(); }
    eng::Transform* Station() const { return _familiarStationTransform.get(); }
    eng::Vector3 MoveTarget() const { return _moveTarget; }
    int AttackCounter() const { return _attackCounter; }
    float AttackCoolDownTimer() const { return _attackCoolDownTimer; }
    bool IsAttacking() const { return _isAttacking; }

    static void Reflect(eng::TypeBuilder<FamiliarController>& t);

private:
    eng::Routine MoveAndAttack();
    eng::Routine ChargeAndAttack();
    // Runs the pick of an ability aimed at the owner's layer when the set has one.
    bool SupportPick();
    // The five result slots hold at least one fighter other than the familiar itself.
    bool AnyCandidateInSlots() const;
    bool WithinLeash() const;
    bool TargetIsOwner() const;
    Ability* CurrentAbility() const;
    AbilityHandle* Abilities() const;
    eng::Vector3 Position() const;
    eng::Vector3 StationPoint() const;
    // The side of the target the familiar approaches: its right edge when the target is to
    // the left, its left edge otherwise.
    eng::Vector3 NearEdge(Character& target, float side) const;
    eng::Vector3 ClampToMoveArea(eng::Vector3 point);
    void FitPatrolAreaToFloor();
    void CountAttack();

    eng::Ref<Character> _target;
    eng::Ref<FamiliarEquip> _ownerFamiliarEquip;
    eng::Ref<eng::Transform> _familiarStationTransform;
    bool _combatMode = false;
    bool _combatPermit = true;
    eng::Vector3 _moveTarget{0.0f, 0.0f, 0.0f};
    eng::Bounds _currentPatrolArea;
    std::array<eng::Ref<eng::Collider2D>, 5> _colliiderInsidePatrol;
    std::vector<Character*> _tempCharacterInsidePatrol;
    int _attackCounter = 0;
    float _attackCoolDownTimer = 0.0f;
    bool _isAttacking = false;
};

}  // namespace game
