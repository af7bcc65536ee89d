#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/combat/Ability.h"
#include "game/combat/EnchantState.h"
#include "game/combat/Enchantment.h"
#include "game/combat/PendingCalls.h"
#include "game/combat/ProjectileData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The knight's shot: for the player the bullet, its offset, the skill value and the range
// come from the element he carries, and a third of the charge level he reached is added
// to the skill value. Every other fighter fires the normal bullet as authored.
class SpecialRangeAbility : public Ability {
public:
    eng::Ref<eng::GameObject> NormalBullet;
    eng::Vector3 BulletPosition{0.0f, 0.0f, 0.0f};  // mirrored with the fighter
    float NormalSkillValue = 1.0f;
    float NormalKnockbackForce = 35.0f;
    eng::Ref<eng::GameObject> FireBullet;
    eng::Vector3 FireBulletPosition{0.0f, 0.0f, 0.0f};
    float FireSkillValue = 0.0f;
    float FireRange = 0.0f;
    float FireKnockbackForce = 35.0f;
    eng::Ref<eng::GameObject> IceBullet;
    eng::Vector3 IceBulletPosition{0.0f, 0.0f, 0.0f};
    float IceSkillValue = 0.0f;
    float IceRange = 0.0f;
    float IceKnockbackForce = 35.0f;
    eng::Ref<eng::GameObject> EarthBullet;
    eng::Vector3 EarthBulletPosition{0.0f, 0.0f, 0.0f};
    float EarthSkillValue = 0.0f;
    float EarthRange = 0.0f;
    float EarthKnockbackForce = 35.0f;
    eng::Ref<eng::GameObject> WindBullet;
    eng::Vector3 WindBulletPosition{0.0f, 0.0f, 0.0f};
    float WindSkillValue = 0.0f;
    float WindRange = 0.0f;
    float WindKnockbackForce = 70.0f;
    eng::Ref<eng::GameObject> LightBullet;
    eng::Vector3 LightBulletPosition{0.0f, 0.0f, 0.0f};
    float LightSkillValue = 0.0f;
    float LightRange = 0.0f;
    float LightKnockbackForce = 35.0f;
    eng::Ref<eng::GameObject> DarkBullet;
    eng::Vector3 DarkBulletPosition{0.0f, 0.0f, 0.0f};
    float DarkSkillValue = 0.0f;
    float DarkRange = 0.0f;
    float DarkKnockbackForce = 35.0f;
    float ShootDelay = 0.0f;

    void Initialize() override;
    void FlipFacing() override;
    void UseAbility() override;
    void OnDisable() override;
    void ChangeAnimationTag(const std::string& tag) { AnimationTag = tag; }

    const ProjectileData& Projectile() const { return _projectile; }
    int PendingShots() const { return _pending.Count(); }

    static void Reflect(eng::TypeBuilder<SpecialRangeAbility>& t);

private:
    struct Row {
        eng::GameObject* bullet;
        eng::Vector3 offset;
        float skillValue;
        float range;
    };
    Row RowOf(EnchantState state) const;
    void Shoot(eng::Ref<eng::GameObject> bullet, eng::Vector3 offset);

    ProjectileData _projectile;
    PendingCalls _pending;
    eng::Ref<Enchantment> _characterEnchantment;
};

}  // namespace game
