#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/characters/CharacterStatus.h"
#include "game/combat/DamageArea.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
class Collider2D;
}

namespace game {

// A hit volume without an owner ability, set up directly; it always waits until it is
// not above its victim.
class GeneralDamageArea : public eng::Behaviour {
public:
    int TargetLayer = 0;
    CharacterStatus DamageStatus;
    float SkillValue = 0.0f;
    float KnockbackForce = 0.0f;
    DamageArea::ForceDirection ForceDirection = DamageArea::ForceDirection::Left;
    std::vector<StatusEffectType> StatusEffectList;  // applied on every hit

    void UpdateDamageArea(int mask, const CharacterStatus& status, float skillValue);
    void UpdateForce(float force, DamageArea::ForceDirection direction);
    int CandidateCount(const eng::Collider2D& collider) const;

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    static void Reflect(eng::TypeBuilder<GeneralDamageArea>& t);

private:
    void Road(eng::Collider2D& other, bool checkDepth);
    void RemoveCandidate(eng::Collider2D& other);

    std::vector<eng::Ref<eng::Collider2D>> _hitCandidateList;
};

}  // namespace game
