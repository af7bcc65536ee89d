#pragma once
#include <vector>

#include "game/combat/ProjectileBase.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A thrown bomb: flies like a bullet and sets off a bomb of its type wherever it stops.
class BombProjectile : public ProjectileBase {
public:
    float Acceleration = 1.0f;
    bool FlipByRotation = false;
    float BombSize = 1.0f;
    BombType TypeOfBomb = BombType::Normal;
    std::vector<StatusEffectType> InflictStatusList;

    void Awake() override;
    void SetEffectArea(const eng::Bounds& box) override { _effectArea = box; }
    void LaunchProjectile(const ProjectileData& data, bool shakeScreen, const eng::Vector3& shakeParameters,
                          bool flashScreen, int targetMask, ProjectDirection direction) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    // Every stop sets off its own bomb.
    void StopProjectile();

    static void Reflect(eng::TypeBuilder<BombProjectile>& t);

protected:
    void Arrive() override { StopProjectile(); }

private:
    int _targetMask = 0;
};

}  // namespace game
