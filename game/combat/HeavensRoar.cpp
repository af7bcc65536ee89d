/*
 * Prepares and steers a single damage box through the stages of an ultimate. SetUltimate caches
 * the box's components, sizes it from the camera and hands it a copy of some owner stats;
 * EarlyProcess moves it and the thunder effect to the fighter; UseUltimate sets its target layer
 * and knockback side. SetUltimate has to run first, because the later stages work through the
 * references it caches and skip those that are null.
 */
#include "game/combat/HeavensRoar.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/UltimateAbility.h"

namespace game {

void HeavensRoar::SetUltimate(UltimateAbility& ownerAbility) {
    UltimateAttack::SetUltimate(ownerAbility);
    eng::GameObject* area = DamageAreaObject.get();
    if (!area) return;
    area->transform().SetPosition(transform().position());
    area->transform().SetRotation(transform().rotation());
    _damageAreaComponent = area->GetComponent<DamageArea>();
    _damageAreaCollider = area->GetComponent<eng::BoxCollider2D>();
    eng::Camera* cam = MainCamera();
    if (_damageAreaCollider && cam) {
        // An orthographic size is half the view's height, so size 5 at aspect 1.6 gives an 8 by 5
        // box in a 16 by 10 view.
        _damageAreaCollider->size = {cam->aspect * cam->orthographicSize, cam->orthographicSize};
    }
    // Starts from defaults on every call and copies just the layer, strength and critical values,
    // so no other owner stat reaches the area. It is a snapshot: later changes to the owner's
    // status do not show up in it.
    _ownerStatus = CharacterStatus{};
    if (Character* owner = _owner.get()) {
        const CharacterStatus& s = owner->CurrentCharacterStatus;
        _ownerStatus.CharacterLayer = s.CharacterLayer;
        _ownerStatus.Strength = s.Strength;
        _ownerStatus.CriticalRate = s.CriticalRate;
        _ownerStatus.CriticalMultiplier = s.CriticalMultiplier;
    }
    if (_damageAreaComponent) _damageAreaComponent->InitializeDamageArea(ownerAbility, _ownerStatus);
}

void HeavensRoar::EarlyProcess() {
    UltimateAttack::EarlyProcess();
    eng::GameObject* area = DamageAreaObject.get();
    Character* owner = _owner.get();
    if (!area || !owner) return;
    eng::Vector3 at = owner->transform().position();
    // Without a collider the box counts as a point, and the clamp below then keeps only the
    // position itself on the floor.
    const eng::Vector2 box = _damageAreaCollider ? _damageAreaCollider->size.get() : eng::Vector2{0.0f, 0.0f};
    if (WalkableFloor* floor = WalkableFloor::TryGetInstance()) {
        // The whole box on the floor; a box wider than the floor ends up against one edge,
        // as the clamp tests the lower bound first.
        const eng::Bounds w = floor->CurrentWalkableArea();
        // Half the box is held back from each edge: on a floor from -10 to 10, a box 8 wide may be
        // placed from -6 to 6, so a fighter at 9 puts it at 6.
        at.x = eng::Mathf::Clamp(at.x, w.min().x + box.x / 2.0f, w.max().x - box.x / 2.0f);
        at.y = eng::Mathf::Clamp(at.y, w.min().y + box.y / 2.0f, w.max().y - box.y / 2.0f);
    }
    area->transform().SetPosition(at);
    if (ThunderParticle) {
        const eng::Vector2 offset = _damageAreaCollider ? _damageAreaCollider->offset.get() : eng::Vector2{0.0f, 0.0f};
        // The collider can sit away from its object's position, so its offset is added before the
        // particle's own.
        const eng::Vector3 centre = at + eng::Vector3(offset.x, offset.y, 0.0f);
        ThunderParticle->transform().SetPosition(centre + ThunderParticleRelativePos);
    }
}

void HeavensRoar::UseUltimate(int targetLayer) {
    UltimateAttack::UseUltimate(targetLayer);
    SetDamageArea(targetLayer);
}

void HeavensRoar::FinishProcess() { UltimateAttack::FinishProcess(); }

void HeavensRoar::SetDamageArea(int targetLayer) {
    if (DamageArea* area = _damageAreaComponent.get()) {
        area->SetTarget(targetLayer);
        area->SetForceDirection(DamageArea::ForceDirection::SameAsCharacterFacing);
    }
}

void HeavensRoar::Reflect(eng::TypeBuilder<HeavensRoar>& t) {
    t.Field("DamageAreaObject", &HeavensRoar::DamageAreaObject)
        .Field("ThunderParticle", &HeavensRoar::ThunderParticle)
        .Field("ThunderParticleRelativePos", &HeavensRoar::ThunderParticleRelativePos);
}

ENG_REGISTER(HeavensRoar, UltimateAttack)

}  // namespace game
