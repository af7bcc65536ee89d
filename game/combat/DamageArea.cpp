/*
 * DamageArea turns trigger contacts into hits. InitializeDamageArea binds it to an ability and a
 * copy of the attacker's stats, and SetTarget supplies the layers it may hit. Contacts then go
 * through HitRoad, which filters them and deals with barriers, enchantment sources, breakables and
 * fighters in turn. When CheckSortingPivot is set, contacts made too high up wait in a candidate
 * list, which the stay callback retries and the exit callback trims.
 */
#include "game/combat/DamageArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/Ability.h"
#include "game/combat/Barrier.h"
#include "game/combat/BarrierSatellite.h"
#include "game/combat/Enchantment.h"
#include "game/combat/EnchantmentSource.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/core/LayerTools.h"
#include "game/stages/BreakableObject.h"
#include "game/stages/CameraController.h"
#include "game/stages/GeneralObjectManager.h"

namespace game {

eng::Transform& DamageArea::RootOf(eng::GameObject& object) {
    eng::Transform* parent = object.transform().parent();
    return parent ? *parent : object.transform();
}

// The push leads away from the attacker: with the attacker at 5 and the victim at 3 the gap is 2,
// so the victim goes Left. Equal positions give no side, hence the fallback to the facing.
DamageArea::ForceDirection DamageArea::DirectionFromGap(float attackerRootX, float victimRootX) {
    const float gap = attackerRootX - victimRootX;
    if (gap > 0.0f) return ForceDirection::Left;
    if (gap < 0.0f) return ForceDirection::Right;
    return ForceDirection::SameAsCharacterFacing;
}

// Call this before FlipParticle, because it overwrites the particle offset with the ability's own.
// An ability without an owner is accepted and leaves the status effector empty.
void DamageArea::InitializeDamageArea(Ability& ability, const CharacterStatus& status) {
    _ownerAbility = &ability;
    Character* owner = ability.Owner();
    _statusEffector = owner ? owner->GetComponent<StatusEffectEquip>() : nullptr;
    _attackerStatus = status;
    _particlePosition = ability.ParticlePosition;
    _damageAreaCollider = GetComponent<eng::Collider2D>();
}

// Each call mirrors the offset again, so a second call undoes the first. The shared hit effects
// are used when the ability has no particle of its own, and their offset is not mirrored.
void DamageArea::FlipParticle() {
    Ability* ability = _ownerAbility.get();
    if (ability && ability->AbilityParticle) _particlePosition.x = -_particlePosition.x;
}

int DamageArea::CandidateCount(const eng::Collider2D& collider) const {
    return static_cast<int>(std::count_if(_hitCandidateList.begin(), _hitCandidateList.end(),
                                          [&](const eng::Ref<eng::Collider2D>& c) { return c.get() == &collider; }));
}

// Erases one entry per call, so a collider that is listed twice needs two calls to be gone.
void DamageArea::RemoveCandidate(eng::Collider2D& other) {
    auto it = std::find_if(_hitCandidateList.begin(), _hitCandidateList.end(),
                           [&](const eng::Ref<eng::Collider2D>& c) { return c.get() == &other; });
    if (it != _hitCandidateList.end()) _hitCandidateList.erase(it);
}

void DamageArea::HitRoad(eng::Collider2D& other) {
    Ability* ability = _ownerAbility.get();
    if (!ability) return;
    eng::GameObject& touched = other.gameObject();

    // Barriers are looked for only among contacts outside the target mask. They receive the
    // attacker's layer, and the contact ends here without damage or a hit effect.
    if (!LayerTools::LayerInLayerMask(touched.layer, _targetLayerMask)) {
        if (touched.tag == "Barrier") {
            if (auto* barrier = touched.GetComponent<Barrier>(); barrier && _damageAreaCollider) {
                barrier->GetHit(_attackerStatus.CharacterLayer, *_damageAreaCollider);
            }
        } else if (touched.tag == "Barrier Satellite") {
            if (auto* satellite = touched.GetComponent<BarrierSatellite>()) satellite->HitBarrier(_attackerStatus.CharacterLayer);
        }
        return;
    }

    Character* owner = ability->Owner();
    // Without a holder the owner's body is known by its fighter data.
    const eng::GameObject* ownBody = _statusEffector ? &_statusEffector->gameObject()
                                     : owner          ? &owner->gameObject()
                                                      : nullptr;
    if (&touched == ownBody) return;

    eng::Transform& victimRoot = RootOf(touched);
    // A contact at area height 2.0 with a victim root at 1.5 is held back; once the area is at 1.5
    // or lower it counts. This runs before any effect or damage, so a held contact leaves no trace
    // until it is retried.
    if (CheckSortingPivot && transform().position().y > victimRoot.position().y) {
        _hitCandidateList.emplace_back(&other);
        return;
    }

    if (touched.tag == "Enchantment Source") {
        if (auto* source = touched.GetComponent<EnchantmentSource>()) {
            // The type is read before HitSource, so the owner gets the enchantment the source held
            // at the moment of contact, whatever the hit does to it.
            const EnchantState type = source->EnchantType;
            source->HitSource();
            if (owner) {
                if (auto* enchantment = owner->GetComponent<Enchantment>()) enchantment->Enchant(type);
            }
        }
        return;
    }

    // From here on the contact counts as a landed hit, for breakables as well as fighters, so the
    // owner's controller and the camera react before the kind of victim is known.
    if (owner) {
        if (auto* ownerController = owner->GetComponent<CharacterControllerBase>()) ownerController->OnHitTarget();
    }
    if (CameraController* camera = CameraController::TryGetInstance()) {
        if (ability->ScreenShake) camera->Shake(ability->ShakeParameters);
        if (ability->ScreenFlash) camera->FlashScreen(ability->FlashParameters.x, ability->FlashParameters.y);
    }

    bool breakable = false;
    if (touched.tag == "Breakable") {
        if (auto* object = touched.GetComponent<BreakableObject>()) {
            object->TakeDamage();
            // A Flower takes its damage but returns before the hit particle; other breakables go
            // on to show it.
            if (object->ObjectType == BreakableObject::BreakableType::Flower) return;
        }
        breakable = true;
    }

    const eng::Vector3 effectAt = other.transform().position() + _particlePosition;
    if (eng::ParticleSystem* own = ability->AbilityParticle.get()) {
        if (auto* effect = eng::Pool::Spawn(*own, effectAt)) effect->Play();
    } else if (GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance()) {
        // A missing owner counts as not the player, so the enemy particle is used.
        const bool byPlayer = owner && owner->CharacterType == CharacterTypes::Player;
        const eng::Ref<eng::GameObject>& hitEffect = byPlayer ? objects->PlayerHitParticle : objects->EnemyHitParticle;
        if (hitEffect) {
            if (eng::GameObject* effect = eng::Pool::Spawn(*hitEffect, effectAt)) {
                if (auto* particle = effect->GetComponent<eng::ParticleSystem>()) particle->Play();
            }
        }
    }
    if (breakable) return;

    // Not a fighter: nothing below has anyone to hit.
    auto* victim = touched.GetComponent<CharacterControllerBase>();
    if (!victim) return;

    // ForceKnockback wins when both flags are set. The computed direction replaces the one given
    // through SetForceDirection and stays in the field, so the damage call below and later hits
    // use it too.
    if (ability->ForceKnockback || ability->ForceStepBack) {
        const float ownerX = RootOf(ability->gameObject()).position().x;
        _damageForceDirection = DirectionFromGap(ownerX, victimRoot.position().x);
        if (ability->ForceKnockback) victim->KnockbackCharacterWithoutIFrame(ability->KnockbackForce, _damageForceDirection);
        else victim->StepBackCharacter(ability->KnockbackForce, _damageForceDirection);
    }

    victim->OnGetDamage(_attackerStatus, ability->SkillValue, ability->KnockbackForce, _damageForceDirection);

    if (StatusEffectEquip* effector = _statusEffector.get()) {
        effector->ApplyStatusOnHit(touched.GetComponent<StatusEffectEquip>(), true);
    }
}

void DamageArea::OnTriggerEnter2D(eng::Collider2D& other) { HitRoad(other); }

void DamageArea::OnTriggerStay2D(eng::Collider2D& other) {
    if (!CheckSortingPivot) return;
    if (!LayerTools::LayerInLayerMask(other.gameObject().layer, _targetLayerMask)) return;
    if (CandidateCount(other) == 0) return;
    // This is the exact opposite of the test in HitRoad, so the retry passes the height check and
    // does not add the collider to the list again.
    if (transform().position().y <= RootOf(other.gameObject()).position().y) {
        HitRoad(other);
        RemoveCandidate(other);
    }
}

// A contact that ends while still held back is dropped without a hit.
void DamageArea::OnTriggerExit2D(eng::Collider2D& other) {
    if (CheckSortingPivot) RemoveCandidate(other);
}

void DamageArea::Reflect(eng::TypeBuilder<DamageArea>& t) {
    t.Field("CheckSortingPivot", &DamageArea::CheckSortingPivot);
}

ENG_REGISTER(DamageArea, eng::Behaviour)

}  // namespace game
