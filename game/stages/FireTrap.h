#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/stages/Trap.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A trap that bursts into flames on a fixed cycle: FireInterval seconds of quiet, then
// FireDuration seconds of fire. Touched while firing, a fighter also loses a share of his
// normal maximum health. Swapping the two areas makes those already inside touch it anew.
class FireTrap : public Trap {
public:
    eng::Ref<eng::Collider2D> FireCollider;  // on while firing
    eng::Ref<eng::Collider2D> TrapCollider;  // on while quiet
    eng::Vector3 CameraShakeParameter{0.0f, 0.0f, 0.0f};
    float FireInterval = 3.0f;
    float FireDuration = 2.0f;
    int DamagePercentage = 7;  // of the victim's normal maximum health
    eng::Ref<eng::ParticleSystem> FiringParticleEffect;

    void Update() override;

    bool Firing() const { return _firing; }
    // The burn of one touch while firing: the share rounded half to even.
    static int FireDamage(int damagePercentage, int maxHealth);

    static void Reflect(eng::TypeBuilder<FireTrap>& t);

protected:
    void HitTarget(eng::Collider2D& other, StatusEffectEquip& equip) override;

private:
    float _fireTimer = 0.0f;
    float _firingTimer = 0.0f;
    bool _firing = false;
};

}  // namespace game
