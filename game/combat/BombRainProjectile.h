#pragma once
#include "game/combat/ProjectileBase.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A falling bomb with a ground shadow: all its damage comes from the normal bomb it sets
// off where it lands; its own collider stays off.
class BombRainProjectile : public ProjectileBase {
public:
    float Acceleration = 1.0f;
    float Velocity = 1.0f;  // starting speed
    float DelayDespawn = 0.5f;
    int BombHitPercent = 10;
    eng::Vector3 ShadowRelativePos{0.0f, 0.0f, 0.0f};
    eng::Ref<eng::GameObject> Shadow;

    void Awake() override;
    void SetEffectArea(const eng::Bounds& box) override { _effectArea = box; }
    void LaunchProjectile(const ProjectileData& data, bool shakeScreen, const eng::Vector3& shakeParameters,
                          bool flashScreen, int targetMask, ProjectDirection direction) override;

    static void Reflect(eng::TypeBuilder<BombRainProjectile>& t);

protected:
    void Land() override;

private:
    int _targetLayerMask = 0;
};

}  // namespace game
