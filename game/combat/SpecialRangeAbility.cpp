/*
 * Fires a delayed projectile whose bullet, offset, skill value and range follow the current
 * enchantment when the owner is the player. Initialize records the launch data and looks up the
 * enchantment component, so it has to run before the first use. UseAbility picks the row for the
 * element, updates the launch data and schedules Shoot after ShootDelay. Shoot reads position,
 * facing and launch data at the moment of firing, while bullet and offset stay as chosen at use.
 * Disabling the ability cancels the shots still waiting.
 */
#include "game/combat/SpecialRangeAbility.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/ProjectileLaunch.h"

namespace game {

void SpecialRangeAbility::Initialize() {
    Ability::Initialize();
    // A fighter other than the player launches with this data as recorded; for the player
    // UseAbility overwrites its skill value and range.
    _projectile = ProjectileLaunch::Record(*this);
    _characterEnchantment = GetComponent<Enchantment>();
}

void SpecialRangeAbility::FlipFacing() {
    Ability::FlipFacing();
    // Negating makes two flips cancel out: an x of 1.5 becomes -1.5 and then 1.5 again.
    BulletPosition.x = -BulletPosition.x;
}

// The default row serves Normal and any state without a case. The bullet in a row may be null, and
// the caller decides what is fired then.
SpecialRangeAbility::Row SpecialRangeAbility::RowOf(EnchantState state) const {
    switch (state) {
        case EnchantState::Fire: return {FireBullet.get(), FireBulletPosition, FireSkillValue, FireRange};
        case EnchantState::Ice: return {IceBullet.get(), IceBulletPosition, IceSkillValue, IceRange};
        case EnchantState::Wind: return {WindBullet.get(), WindBulletPosition, WindSkillValue, WindRange};
        case EnchantState::Earth: return {EarthBullet.get(), EarthBulletPosition, EarthSkillValue, EarthRange};
        case EnchantState::Light: return {LightBullet.get(), LightBulletPosition, LightSkillValue, LightRange};
        case EnchantState::Dark: return {DarkBullet.get(), DarkBulletPosition, DarkSkillValue, DarkRange};
        default: return {NormalBullet.get(), BulletPosition, NormalSkillValue, Range};
    }
}

void SpecialRangeAbility::UseAbility() {
    Ability::UseAbility();
    eng::GameObject* bullet = NormalBullet.get();
    eng::Vector3 offset = BulletPosition;
    Character* owner = Owner();
    if (owner && owner->CharacterType == CharacterTypes::Player) {
        // Without a controller the level counts as 0, so no bonus is added.
        const int level = owner->CharacterController ? owner->CharacterController->CurrentChargeLevel : 0;
        // Without an enchantment component the knight shoots as unenchanted.
        const EnchantState state =
            _characterEnchantment ? _characterEnchantment->CurrentState() : EnchantState::Normal;
        const Row row = RowOf(state);
        _projectile.SkillValue = row.skillValue;
        _projectile.Range = row.range;
        // Assigned from the row, not added to the old value, so the bonus does not pile up over
        // repeated uses. The cast keeps the fraction: a row value of 1.5 at level 2 gives about
        // 2.17, where integer division would add nothing.
        SkillValue = row.skillValue + static_cast<float>(level) / 3.0f;
        // An element without its own bullet shoots the normal one from the normal offset.
        if (row.bullet) {
            bullet = row.bullet;
            offset = row.offset;
        }
    }
    if (!bullet) return;
    // The call holds a Ref instead of the raw pointer because the bullet object may be gone when
    // the delay ends; Shoot tests it again. The offset is copied, so a flip during the delay no
    // longer changes it.
    _pending.Schedule(ShootDelay, this, [this, ref = eng::Ref<eng::GameObject>(bullet), offset] { Shoot(ref, offset); });
}

void SpecialRangeAbility::Shoot(eng::Ref<eng::GameObject> bullet, eng::Vector3 offset) {
    if (!bullet) return;
    const auto direction = CurrentFacing == AbilityFacing::Right ? ProjectileBase::ProjectDirection::Right
                                                                 : ProjectileBase::ProjectDirection::Left;
    ProjectileLaunch::Fire(*this, *bullet, transform().position() + offset, _projectile, direction);
}

void SpecialRangeAbility::OnDisable() {
    Ability::OnDisable();
    // The scheduled calls capture this, so they must not outlive the enabled ability.
    _pending.CancelAll();
}

void SpecialRangeAbility::Reflect(eng::TypeBuilder<SpecialRangeAbility>& t) {
    using S = SpecialRangeAbility;
    t.Field("NormalBullet", &S::NormalBullet)
        .Field("BulletPosition", &S::BulletPosition)
        .Field("NormalSkillValue", &S::NormalSkillValue)
        .Field("NormalKnockbackForce", &S::NormalKnockbackForce)
        .Field("FireBullet", &S::FireBullet)
        .Field("FireBulletPosition", &S::FireBulletPosition)
        .Field("FireSkillValue", &S::FireSkillValue)
        .Field("FireRange", &S::FireRange)
        .Field("FireKnockbackForce", &S::FireKnockbackForce)
        .Field("IceBullet", &S::IceBullet)
        .Field("IceBulletPosition", &S::IceBulletPosition)
        .Field("IceSkillValue", &S::IceSkillValue)
        .Field("IceRange", &S::IceRange)
        .Field("IceKnockbackForce", &S::IceKnockbackForce)
        .Field("EarthBullet", &S::EarthBullet)
        .Field("EarthBulletPosition", &S::EarthBulletPosition)
        .Field("EarthSkillValue", &S::EarthSkillValue)
        .Field("EarthRange", &S::EarthRange)
        .Field("EarthKnockbackForce", &S::EarthKnockbackForce)
        .Field("WindBullet", &S::WindBullet)
        .Field("WindBulletPosition", &S::WindBulletPosition)
        .Field("WindSkillValue", &S::WindSkillValue)
        .Field("WindRange", &S::WindRange)
        .Field("WindKnockbackForce", &S::WindKnockbackForce)
        .Field("LightBullet", &S::LightBullet)
        .Field("LightBulletPosition", &S::LightBulletPosition)
        .Field("LightSkillValue", &S::LightSkillValue)
        .Field("LightRange", &S::LightRange)
        .Field("LightKnockbackForce", &S::LightKnockbackForce)
        .Field("DarkBullet", &S::DarkBullet)
        .Field("DarkBulletPosition", &S::DarkBulletPosition)
        .Field("DarkSkillValue", &S::DarkSkillValue)
        .Field("DarkRange", &S::DarkRange)
        .Field("DarkKnockbackForce", &S::DarkKnockbackForce)
        .Field("ShootDelay", &S::ShootDelay)
        .Method("ChangeAnimationTag", &S::ChangeAnimationTag);
}

ENG_REGISTER(SpecialRangeAbility, Ability)

}  // namespace game
