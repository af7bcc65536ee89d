/*
 * Deals damage and status effects to characters that touch a trigger, with a height test that can
 * put the hit off. On entry, Road hits at once or lists the collider if the area's root is higher
 * than the target's. Each stay tests the listed ones again, strikes and removes those the area is
 * no longer above, and an exit removes a listed one unhit. UpdateDamageArea and UpdateForce set
 * the values Road reads, so they need to run before the contacts they are meant for.
 */
#include "game/combat/GeneralDamageArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/core/LayerTools.h"

namespace game {

void GeneralDamageArea::UpdateDamageArea(int mask, const CharacterStatus& status, float skillValue) {
    TargetLayer = mask;
    DamageStatus = status;
    SkillValue = skillValue;
}

void GeneralDamageArea::UpdateForce(float force, DamageArea::ForceDirection direction) {
    KnockbackForce = force;
    ForceDirection = direction;
}

int GeneralDamageArea::CandidateCount(const eng::Collider2D& collider) const {
    return static_cast<int>(std::count_if(_hitCandidateList.begin(), _hitCandidateList.end(),
                                          [&](const eng::Ref<eng::Collider2D>& c) { return c.get() == &collider; }));
}

void GeneralDamageArea::RemoveCandidate(eng::Collider2D& other) {
    auto it = std::find_if(_hitCandidateList.begin(), _hitCandidateList.end(),
                           [&](const eng::Ref<eng::Collider2D>& c) { return c.get() == &other; });
    // Reaching the end is normal: a collider struck on entry was not listed, yet its exit still
    // comes through here.
    if (it != _hitCandidateList.end()) _hitCandidateList.erase(it);
}

void GeneralDamageArea::Road(eng::Collider2D& other, bool checkDepth) {
    eng::GameObject& touched = other.gameObject();
    if (!LayerTools::LayerInLayerMask(touched.layer, TargetLayer)) return;
    if (checkDepth) {
        // The area is placed by its holder, whose height is the one that counts on entry.
        const float areaY = DamageArea::RootOf(gameObject()).position().y;
        // A root at y 2 over a target at y 1 waits in the list; equal heights strike at once.
        if (areaY > DamageArea::RootOf(touched).position().y) {
            _hitCandidateList.emplace_back(&other);
            return;
        }
    }
    auto* victim = touched.GetComponent<CharacterControllerBase>();
    if (!victim) return;
    victim->OnGetDamage(DamageStatus, SkillValue, KnockbackForce, ForceDirection);
    // Statuses come after the damage and need this component on the touched object; without it the
    // target takes the damage alone.
    if (auto* holder = touched.GetComponent<StatusEffectEquip>()) {
        for (StatusEffectType type : StatusEffectList) holder->ApplyStatusOnThisCharacter(type, -1.0f, false, true, 0);
    }
}

void GeneralDamageArea::OnTriggerEnter2D(eng::Collider2D& other) { Road(other, true); }

void GeneralDamageArea::OnTriggerStay2D(eng::Collider2D& other) {
    if (!LayerTools::LayerInLayerMask(other.gameObject().layer, TargetLayer)) return;
    // An unlisted collider was dealt with on entry, so staying inside does not strike it again at
    // every step.
    if (CandidateCount(other) == 0) return;
    if (transform().position().y <= DamageArea::RootOf(other.gameObject()).position().y) {
        // Passing false skips the entry test on the root's height, which could list the collider
        // again instead of striking it.
        Road(other, false);
        RemoveCandidate(other);
    }
}

void GeneralDamageArea::OnTriggerExit2D(eng::Collider2D& other) { RemoveCandidate(other); }

void GeneralDamageArea::Reflect(eng::TypeBuilder<GeneralDamageArea>& t) {
    t.Field("TargetLayer", &GeneralDamageArea::TargetLayer)
        .Field("DamageStatus", &GeneralDamageArea::DamageStatus)
        .Field("SkillValue", &GeneralDamageArea::SkillValue)
        .Field("KnockbackForce", &GeneralDamageArea::KnockbackForce)
        .Field("ForceDirection", &GeneralDamageArea::ForceDirection)
        .Field("StatusEffectList", &GeneralDamageArea::StatusEffectList);
}

ENG_REGISTER(GeneralDamageArea, eng::Behaviour)

}  // namespace game
