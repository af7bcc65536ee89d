#pragma once
#include "game/combat/ProjectileBase.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A bullet that flies Range over its life, faster as it goes, and returns once its own
// particles have faded after a stop.
class Projectile : public ProjectileBase {
public:
    bool FlyThroughObstacle = true;  // keep going after a target contact
    float Acceleration = 1.0f;
    bool FlipByRotation = false;

    void Awake() override;
    void SetEffectArea(const eng::Bounds& box) override { _effectArea = box; }
    void LaunchProjectile(const ProjectileData& data, bool shakeScreen, const eng::Vector3& shakeParameters,
                          bool flashScreen, int targetMask, ProjectDirection direction) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    // Never switches the collider off and never ends the flight: until the pool takes it
    // back a stopped bullet keeps hitting.
    virtual void StopProjectile() { ReturnAfterParticles(); }

    float Velocity() const { return _velocity; }

    static void Reflect(eng::TypeBuilder<Projectile>& t);

protected:
    void Arrive() override { StopProjectile(); }
};

}  // namespace game
