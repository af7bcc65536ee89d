#pragma once
#include "engine/anim/Animator.h"
#include "game/combat/ProjectileBase.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A strike set down in place: a ground marker fades in, the animation starts after
// DelayAttack, and the strike returns to the pool once its life and the delay are over.
class ImmoveableProjectile : public ProjectileBase {
public:
    bool FlipByDirection = false;
    bool DamageFromAnimation = false;  // the animation switches the collider on, not the launch
    float DelayAttack = 0.15f;

    void Awake() override;
    void LaunchProjectile(const ProjectileData& data, bool shakeScreen, const eng::Vector3& shakeParameters,
                          bool flashScreen, int targetMask, ProjectDirection direction) override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnDisable() override;

    bool AnimatorEnabled() const { return _animator && _animator->enabled(); }

    static void Reflect(eng::TypeBuilder<ImmoveableProjectile>& t);

private:
    void ContactOff();

    float _lifeTimer = 0.0f;
    float _delayTimer = 0.0f;
    bool _ending = false;  // the end of this launch is under way; it comes once
    eng::Ref<eng::SpriteRenderer> _marker;
    eng::Ref<eng::Animator> _animator;
};

}  // namespace game
