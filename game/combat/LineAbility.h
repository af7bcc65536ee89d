#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/characters/CharacterStatus.h"
#include "game/combat/Ability.h"
#include "game/combat/AbilityDamageVolume.h"
#include "game/combat/LineAttackProjection.h"
#include "game/combat/MeleeDamageAreaShapes.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A rush along a line: the fighter dashes Range forward during the ability while the
// volume is armed for a damage window, re-armed at an interval, with a telegraph line.
class LineAbility : public Ability {
public:
    bool OneTimeDamage = false;  // arm once per use
    float DamageInterval = 0.0f;
    MeleeDamageAreaShapes DamageAreaShape = MeleeDamageAreaShapes::Rectangle;
    eng::Vector2 AreaSize{1.0f, 1.0f};
    eng::Vector2 AreaOffset{1.0f, 0.0f};
    float DelayActivateDamageArea = 0.2f;  // from use until the volume arms and the rush starts
    float DamageDuration = 1.0f;           // from use until the volume is off for good

    void Initialize() override;
    void UseAbility() override;
    void AbilityInUse() override;
    void StopAbility() override;
    // A telegraph still fading goes back to the pool with the ability.
    void OnDisable() override;
    virtual void CreateDamageArea();
    virtual void EnableDamageArea() { _volume.Enable(); }
    virtual void DisableDamageArea() { _volume.Disable(); }

    DamageArea* DamageAreaComponent() const { return _volume.area.get(); }
    bool DamageAreaEnabled() const { return _volume.enabled(); }
    float Velocity() const { return _velocity; }
    eng::Vector3 TargetPos() const { return _targetPos; }

    static void Reflect(eng::TypeBuilder<LineAbility>& t);

private:
    void BindVolume();

    CharacterStatus _ownerStatus;
    AbilityDamageVolume _volume;
    float _velocity = 0.0f;
    float _durationTimer = 0.0f;
    eng::Vector3 _targetPos{0.0f, 0.0f, 0.0f};
    float _intervalTimer = 0.0f;
    eng::Ref<LineAttackProjection> _projector;
};

}  // namespace game
