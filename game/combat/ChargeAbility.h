#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/characters/CharacterStatus.h"
#include "game/combat/Ability.h"
#include "game/combat/AbilityDamageVolume.h"
#include "game/combat/MeleeDamageAreaShapes.h"
#include "game/combat/ProjectileData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A charged attack. A ranged one launches its bullet at use and keeps its own volume off
// and unbound; any other strikes with its volume as a swing does.
class ChargeAbility : public Ability {
public:
    bool IsRangeAttack = false;
    eng::Ref<eng::GameObject> Bullet;  // the projectile template
    MeleeDamageAreaShapes DamageAreaShape = MeleeDamageAreaShapes::Rectangle;
    eng::Vector2 AreaSize{1.0f, 1.0f};
    eng::Vector2 AreaOffset{1.0f, 0.0f};
    bool ActivateDamageArea = false;  // set by the attack animation

    void Initialize() override;
    void UseAbility() override;
    void AbilityInUse() override;
    void StopAbility() override;
    virtual void CreateDamageArea();
    virtual void EnableDamageArea() { _volume.Enable(); }
    virtual void DisableDamageArea() { _volume.Disable(); }

    DamageArea* DamageAreaComponent() const { return _volume.area.get(); }
    bool DamageAreaEnabled() const { return _volume.enabled(); }
    const ProjectileData& Projectile() const { return _projectile; }

    static void Reflect(eng::TypeBuilder<ChargeAbility>& t);

private:
    void BindVolume();

    ProjectileData _projectile;
    CharacterStatus _ownerStatus;
    AbilityDamageVolume _volume;
};

}  // namespace game
