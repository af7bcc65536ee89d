#pragma once
#include "engine/anim/Animator.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/CharacterStatus.h"
#include "game/combat/DamageArea.h"
#include "game/combat/HitCandidates.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The ice-shark summon, on the shark two levels below the summon's root (root, the shark's
// parent, the shark): a circle follows the knight, then the shark bursts out of it, strikes
// whoever stands in its box and leaves an ice spark behind.
class IceShark : public eng::Behaviour {
public:
    eng::Vector3 CameraShakeParameter{0.0f, 0.0f, 0.0f};
    DamageArea::ForceDirection ForceDirection = DamageArea::ForceDirection::None;
    float FollowSpeed = 0.5f;
    eng::Vector3 RelativePosToTarget{0.0f, 0.0f, 0.0f};
    float DelayAttack = 2.0f;
    float LifeSpan = 3.0f;
    float SparkDelay = 1.0f;
    float DamageInterval = 0.5f;
    CharacterStatus OwnerStatus;
    float SkillValue = 1.0f;
    float KnockbackForce = 1.0f;
    int TargetLayer = 0;
    eng::Ref<eng::GameObject> IceSpark;  // a GeneralDamageArea in its children
    eng::Ref<eng::GameObject> MagicCircle;
    eng::Vector2 ColliderOffset{0.0f, 0.0f};
    eng::Vector2 ColliderSize{1.0f, 1.0f};

    void Awake() override;
    // Sets the knockback side, mirrors the shark and arms the spark.
    void SetDirection(DamageArea::ForceDirection forceDir);
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    bool Attacking() const { return _sharkAnimator && _sharkAnimator->enabled(); }
    eng::BoxCollider2D* DamageBox() const { return _damageCollider.get(); }
    const HitCandidates::List& Candidates() const { return _hitCandidateList; }
    eng::Transform* Target() const { return _target.get(); }

    static void Reflect(eng::TypeBuilder<IceShark>& t);

private:
    eng::Transform& SharkParent();
    eng::Transform& SummonRoot();
    void UpdateSpark();
    void Strike(eng::Collider2D& other);

    HitCandidates::List _hitCandidateList;
    eng::Ref<eng::SpriteRenderer> _magicCircleSpriteRenderer;
    float _damageTimer = 0.0f;
    float _lifeTimer = 0.0f;
    float _delayTimer = 0.0f;
    eng::Ref<eng::BoxCollider2D> _damageCollider;
    eng::Ref<eng::SpriteRenderer> _sharkSprite;
    eng::Ref<eng::Animator> _sharkAnimator;
    bool _updateCollider = false;
    eng::Ref<eng::Transform> _target;
    eng::Vector3 _defaultSharkPos{0.0f, 0.0f, 0.0f};
    eng::Vector3 _defaultMagicCirclePos{0.0f, 0.0f, 0.0f};
};

}  // namespace game
