#pragma once
#include "engine/core/Vector2.h"
#include "game/characters/CharacterStatus.h"
#include "game/combat/Ability.h"
#include "game/combat/AbilityDamageVolume.h"
#include "game/combat/MeleeDamageAreaShapes.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A swing: the attack animation switches the volume on through ActivateDamageArea, and it
// stays on until the attack ends.
class MeleeAbility : public Ability {
public:
    MeleeDamageAreaShapes DamageAreaShape = MeleeDamageAreaShapes::Rectangle;
    eng::Vector2 AreaSize{1.0f, 1.0f};  // for a circle, x is the diameter
    eng::Vector2 AreaOffset{1.0f, 0.0f};
    bool ActivateDamageArea = false;  // set by the attack animation when the swing connects

    void Initialize() override;
    void UseAbility() override;
    void AbilityInUse() override;
    void StopAbility() override;
    virtual void CreateDamageArea();
    virtual void EnableDamageArea() { _volume.Enable(); }
    virtual void DisableDamageArea() { _volume.Disable(); }

    // Scales the values remembered at Initialize (bound to an animation event).
    void MultiplySkillValue(float mult);

    DamageArea* DamageAreaComponent() const { return _volume.area.get(); }
    eng::GameObject* DamageAreaObject() const { return _volume.object.get(); }
    bool DamageAreaEnabled() const { return _volume.enabled(); }

    static void Reflect(eng::TypeBuilder<MeleeAbility>& t);

protected:
    // A new stats copy for the volume this ability keeps; none without an owner.
    void BindVolume();

    CharacterStatus _ownerStatus;
    AbilityDamageVolume _volume;
    float _normalSkillValue = 0.0f;
    float _normalKnockbackForce = 0.0f;
};

}  // namespace game
