#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/characters/CharacterStatus.h"

namespace eng {
template <class T>
class TypeBuilder;
class Collider2D;
class GameObject;
class Transform;
}

namespace game {

class Ability;
class StatusEffectEquip;

// The hit volume of abilities and projectiles: a trigger that turns a touch on one of its
// target layers into a hit, with the attacker's stats as they were when it was bound.
class DamageArea : public eng::Behaviour {
public:
    enum class ForceDirection : int { Left = 0, Right = 1, None = 2, SameAsCharacterFacing = 3 };

    bool CheckSortingPivot = false;  // hold a touch back until the area is not above the victim

    void InitializeDamageArea(Ability& ability, const CharacterStatus& status);
    void SetTarget(int mask) { _targetLayerMask = mask; }
    int GetTargetLayer() const { return _targetLayerMask; }
    void SetForceDirection(ForceDirection direction) { _damageForceDirection = direction; }
    ForceDirection GetForceDirection() const { return _damageForceDirection; }
    void FlipParticle();

    Ability* OwnerAbility() const { return _ownerAbility.get(); }
    const CharacterStatus& AttackerStatus() const { return _attackerStatus; }
    // Touches held back by the depth check; one collider may be listed more than once.
    int CandidateCount(const eng::Collider2D& collider) const;

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    // The fighter root a hit reads: the parent, or the object itself at the top.
    static eng::Transform& RootOf(eng::GameObject& object);
    // Left when the attacker stands right of the victim, Right when left, else the facing.
    static ForceDirection DirectionFromGap(float attackerRootX, float victimRootX);

    static void Reflect(eng::TypeBuilder<DamageArea>& t);

private:
    void HitRoad(eng::Collider2D& other);
    void RemoveCandidate(eng::Collider2D& other);

    eng::Ref<Ability> _ownerAbility;
    int _targetLayerMask = 0;
    CharacterStatus _attackerStatus;
    ForceDirection _damageForceDirection = ForceDirection::Left;
    eng::Ref<StatusEffectEquip> _statusEffector;
    eng::Vector3 _particlePosition{0.0f, 0.0f, 0.0f};
    eng::Ref<eng::Collider2D> _damageAreaCollider;
    std::vector<eng::Ref<eng::Collider2D>> _hitCandidateList;
};

}  // namespace game
