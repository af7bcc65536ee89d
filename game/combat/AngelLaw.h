/*
 * Holds the tuning values, the summoner's combat data and the running state of one strike circle.
 * The public fields are inputs that the callbacks read; the private ones are state the callbacks
 * keep between frames, with accessors for three of them.
 */
#pragma once
#include <vector>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/CharacterStatus.h"
#include "game/combat/HitCandidates.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The judgement circle, a child of its summon's root: follows the knight, then strikes
// whoever stands in it and lays its status effects on them.
class AngelLaw : public eng::Behaviour {
public:
    float SkillValue = 1.0f;
    std::vector<StatusEffectType> StatusEffectList;
    eng::Vector3 CameraShakeParameter{0.0f, 0.0f, 0.0f};
    // The share of the remaining gap closed per second of following, so the circle slows as it
    // gets near.
    float FollowSpeed = 0.5f;
    // Added once, on enabling; the follow movement afterwards does not keep this offset.
    eng::Vector3 RelativePosToTarget{0.0f, 0.0f, 0.0f};
    float DelayAttack = 2.0f;
    // Counted from the end of DelayAttack, not from the spawn.
    float Lifespan = 3.0f;
    float DamageInterval = 0.5f;
    CharacterStatus OwnerStatus;
    float KnockbackForce = 1.0f;
    // A layer mask, not a layer number.
    int TargetLayer = 0;
    eng::Ref<eng::ParticleSystem> PulseParticle;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    eng::BoxCollider2D* DamageBox() const { return _damageCollider.get(); }
    const HitCandidates::List& Candidates() const { return _hitCandidateList; }
    eng::Transform* Target() const { return _target.get(); }

    static void Reflect(eng::TypeBuilder<AngelLaw>& t);

private:
    eng::Transform& SummonRoot();
    void Strike(eng::Collider2D& other);

    // Colliders parked on entry; those that leave the trigger are taken out.
    HitCandidates::List _hitCandidateList;
    eng::Ref<eng::SpriteRenderer> _magicCircleSpriteRenderer;
    float _damageTimer = 0.0f;
    float _lifeTimer = 0.0f;
    float _delayTimer = 0.0f;
    eng::Ref<eng::BoxCollider2D> _damageCollider;
    // Looked up anew on every enable; while it is null, Update does nothing.
    eng::Ref<eng::Transform> _target;
};

}  // namespace game
