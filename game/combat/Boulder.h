#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/characters/CharacterStatus.h"
#include "game/combat/DamageArea.h"

namespace eng {
template <class T>
class TypeBuilder;
class Collider2D;
class Transform;
}

namespace game {

// A rock rolling along the strip for LifeSpan seconds, hitting fighters of its target
// layers with stats of its own. Sits on a child of the boulder's root and moves the root.
class Boulder : public eng::Behaviour {
public:
    DamageArea::ForceDirection ForceDirection = DamageArea::ForceDirection::None;  // Left and Right roll
    bool StatusByLevel = true;  // strength times the stage level, once per boulder object
    float LifeSpan = 3.0f;
    float DamageInterval = 0.5f;  // the hit collider stays off this long after a hit
    CharacterStatus BoulderStatus;
    float SkillValue = 1.0f;
    float BoulderSpeed = 1.0f;
    float KnockbackForce = 1.0f;
    int TargetLayer = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _lifeTimer = 0.0f; }
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    void SetDirection(DamageArea::ForceDirection forceDir);
    // The target is taken when rolling starts, from where the boulder stands then.
    void MoveBoulder(bool move);

    bool Moving() const { return _move; }
    eng::Vector3 TargetPos() const { return _targetPos; }
    bool ColliderEnabled() const;

    static void Reflect(eng::TypeBuilder<Boulder>& t);

private:
    eng::Transform& Root();
    void ComputeTarget();
    void Touch(eng::Collider2D& other);
    bool IsCandidate(const eng::Collider2D& other) const;
    void RemoveCandidate(const eng::Collider2D& other);

    int _level = 1;
    bool _move = false;
    std::vector<eng::Ref<eng::Collider2D>> _hitCandidateList;
    float _damageTimer = 0.0f;
    eng::Ref<eng::Collider2D> _damageCollider;
    float _lifeTimer = 0.0f;
    eng::Vector3 _targetPos{0.0f, 0.0f, 0.0f};
};

}  // namespace game
