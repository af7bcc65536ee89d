/*
 * Keeps one hit volume for the ability's lifetime and only switches it on and off. Initialize
 * builds or rebinds it, UseAbility points its knockback, AbilityInUse arms it once
 * ActivateDamageArea is raised, and StopAbility lowers both flag and volume for the next swing.
 */
#include "game/combat/MeleeAbility.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

void MeleeAbility::Initialize() {
    Ability::Initialize();
    // The base values are captured on each Initialize, so values scaled at that moment would
    // become the new base.
    _normalSkillValue = SkillValue;
    _normalKnockbackForce = KnockbackForce;
    if (!_volume.exists()) {
        CreateDamageArea();
        DisableDamageArea();
    } else {
        // An ultimate's follow-ups get their owner after they were built.
        BindVolume();
    }
}

void MeleeAbility::BindVolume() {
    Character* owner = Owner();
    if (!owner || !_volume.area) return;
    _ownerStatus = AbilityDamageVolume::OwnerStatsCopy(*owner);
    _volume.area->InitializeDamageArea(*this, _ownerStatus);
}

void MeleeAbility::CreateDamageArea() {
    _volume = AbilityDamageVolume::Build(*this, DamageAreaShape, AreaSize, AreaOffset);
    _volume.area->SetTarget(TargetLayerMask);
    BindVolume();
}

void MeleeAbility::UseAbility() {
    Ability::UseAbility();
    if (_volume.area) {
        _volume.area->SetForceDirection(CurrentFacing == AbilityFacing::Right ? DamageArea::ForceDirection::Right
                                                                              : DamageArea::ForceDirection::Left);
    }
}

void MeleeAbility::AbilityInUse() {
    // Lowering the flag in mid-swing does not disarm the volume; this method only switches it on.
    if (!ActivateDamageArea || !_volume.area) return;
    _volume.area->SetTarget(TargetLayerMask);
    EnableDamageArea();
}

void MeleeAbility::StopAbility() {
    Ability::StopAbility();
    // A flag left up would arm the next swing on its first frame, before its animation reaches the
    // hit.
    ActivateDamageArea = false;
    DisableDamageArea();
}

void MeleeAbility::MultiplySkillValue(float mult) {
    // Scaling starts from the stored base, so calls do not compound: with a base of 10, a call
    // with 2 and then one with 3 gives 30, not 60. Passing 1 restores the base.
    SkillValue = _normalSkillValue * mult;
    KnockbackForce = _normalKnockbackForce * mult;
}

void MeleeAbility::Reflect(eng::TypeBuilder<MeleeAbility>& t) {
    t.Field("DamageAreaShape", &MeleeAbility::DamageAreaShape)
        .Field("AreaSize", &MeleeAbility::AreaSize)
        .Field("AreaOffset", &MeleeAbility::AreaOffset)
        .Field("ActivateDamageArea", &MeleeAbility::ActivateDamageArea)
        .Method("MultiplySkillValue", &MeleeAbility::MultiplySkillValue);
}

ENG_REGISTER(MeleeAbility, Ability)

}  // namespace game
