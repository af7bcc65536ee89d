#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/MaterialPropertyBlock.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/BarrierBreaker.h"

namespace eng {
template <class T>
class TypeBuilder;
class Collider2D;
}

namespace game {

class BarrierSatellite;

// A pooled shield around one protected fighter. While it stands the fighter sits on the
// layer hit volumes do not target, so hits land here: the right kind counts, the wrong kind
// only blinks. After HitBreak counted hits it breaks and gives the fighter its layer back.
class Barrier : public eng::Behaviour {
public:
    static constexpr int kProtectedLayer = 22;
    static constexpr float kBlinkDuration = 0.3f;

    BarrierBreaker BreakerType = BarrierBreaker::Projectile;
    int BreakerLayer = 0;    // layer mask of hits that count
    int OpponentLayer = 0;   // layer mask of projectile owners that count
    eng::Ref<eng::GameObject> ProtectionTarget;
    eng::Ref<eng::ParticleSystem> BarrierParticle;
    eng::Ref<eng::GameObject> BarrierGO;
    int SatelliteNumber = 0;
    float SatelliteRegenerateDuration = 45.0f;
    int HitBreak = 3;
    eng::Event<> OnBarrierBreak;
    eng::AssetRef<eng::Sprite> DefaultBarrierSprite;
    eng::Ref<eng::SpriteRenderer> Renderer;
    eng::Ref<eng::Animator> BarrierAnimator;

    void SetBarrier(int hitBreak, eng::GameObject* targetToProtect, int opponentLayer, int size);
    // A hit volume of an attacker on attackerLayer touched the barrier.
    void GetHit(int attackerLayer, eng::Collider2D& damageArea);
    void HitBarrier();
    void Break();
    void SetSatellite(int number);
    void StopAnimator();

    int HitCounter() const { return _hitCounter; }
    bool IsBlinking() const { return _isBlinking; }
    int ProtectionTargetLayer() const { return _protectionTargetLayer; }
    // Satellites raised by this barrier that still belong to it.
    std::vector<BarrierSatellite*> Satellites() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    static void Reflect(eng::TypeBuilder<Barrier>& t);

private:
    void ClearOverlay();
    void SetOverlay(const eng::Color& color);
    // Satellites go with their barrier, so none ever counts on a barrier the pool reused.
    void DespawnSatellites();

    float _satelliteRegenerateTimer = 0.0f;
    int _hitCounter = 0;
    int _protectionTargetLayer = 0;
    eng::MaterialPropertyBlock _matBlock;
    int _colorShaderID = 0;
    int _texShaderID = 0;
    bool _isBlinking = false;
    float _blinkTimer = 0.0f;
    std::vector<eng::Ref<BarrierSatellite>> _satellites;
};

}  // namespace game
