#pragma once
#include "game/combat/ProjectileBase.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A falling strike with a ground shadow: harmless in flight, its collider comes on where it
// lands and stays on until it is back in the pool.
class RainProjectile : public ProjectileBase {
public:
    float Acceleration = 1.0f;
    float Velocity = 1.0f;  // starting speed
    float DelayDespawn = 0.5f;
    eng::Vector3 ShadowRelativePos{0.0f, 0.0f, 0.0f};
    eng::Ref<eng::GameObject> Shadow;

    void Awake() override;
    void SetEffectArea(const eng::Bounds& box) override { _effectArea = box; }
    void LaunchProjectile(const ProjectileData& data, bool shakeScreen, const eng::Vector3& shakeParameters,
                          bool flashScreen, int targetMask, ProjectDirection direction) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    static void Reflect(eng::TypeBuilder<RainProjectile>& t);

protected:
    void Land() override { SetColliderEnabled(true); }
};

}  // namespace game
