#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
class Collider2D;
}

namespace game {

// A timed blast from the pool: a marker fades in, the blast goes off once after HitDelay
// and hits every fighter of its target layers whose feet are inside it by a share of its
// maximum health, then the bomb goes back to the pool Lifespan seconds later.
class Bomb : public eng::Behaviour {
public:
    int TargetLayer = 0;
    int HitPercent = 10;
    float HitDelay = 0.75f;
    float KnockbackForce = 30.0f;
    float Lifespan = 2.0f;
    eng::Ref<eng::ParticleSystem> IndicatorParticle;
    eng::Ref<eng::ParticleSystem> ExplosionParticle;
    std::string SfxName;
    eng::Ref<eng::GameObject> Marker;
    std::vector<StatusEffectType> StatusEffectList;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Every set-up value goes back to its authored default, so the next spawner starts clean.
    void OnDisable() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    // Set-up, right after spawning.
    void SetPosition(const eng::Vector3& indicatorPos, bool withIndicator);
    void SetTarget(int layerMask) { TargetLayer = layerMask; }
    void SetDelay(float delay) { HitDelay = delay; }
    void SetHitPercent(int percent) { HitPercent = percent; }
    void SetStatusEffect(const std::vector<StatusEffectType>& list) { StatusEffectList = list; }
    void SetBombSize(float size);

    bool Active() const { return _active; }
    bool BlastEnabled() const;
    int CandidateCount() const { return static_cast<int>(_hitCandidateList.size()); }

    static void Reflect(eng::TypeBuilder<Bomb>& t);

private:
    struct Defaults {
        int hitPercent = 10;
        float hitDelay = 0.75f;
        int targetLayer = 0;
        std::vector<StatusEffectType> statusEffects;
        eng::Vector3 scale{1.0f, 1.0f, 1.0f};
        bool indicatorShown = true;
        eng::Vector3 indicatorLocalPos{0.0f, 0.0f, 0.0f};
    };

    bool SeparateIndicator() const;
    bool FeetInside(eng::Collider2D& other) const;
    void Touch(eng::Collider2D& other);
    eng::Routine HitBreakableLater(eng::Ref<eng::GameObject> object);
    void RemoveCandidate(eng::Collider2D& other);

    float _lifeTimer = 0.0f;
    float _hitDelayTimer = 0.0f;
    bool _active = false;
    eng::Ref<eng::Collider2D> _damageCollider;
    std::vector<eng::Ref<eng::Collider2D>> _hitCandidateList;
    std::vector<eng::Ref<eng::Collider2D>> _hasHitList;
    Defaults _defaults;
};

}  // namespace game
