#pragma once
#include "game/combat/ProjectileBase.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A beam that stays where it was shot for Lifespan seconds and hits only its first contact.
class ExtendableProjectile : public ProjectileBase {
public:
    void Awake() override;
    void LaunchProjectile(const ProjectileData& data, bool shakeScreen, const eng::Vector3& shakeParameters,
                          bool flashScreen, int targetMask, ProjectDirection direction) override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnDisable() override;

    static void Reflect(eng::TypeBuilder<ExtendableProjectile>& t);

private:
    float _lifeTimer = 0.0f;
};

}  // namespace game
