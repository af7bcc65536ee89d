#pragma once
#include "engine/anim/Animator.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Barrier;

// A small shield of a satellite barrier that wanders the floor; breaking it counts one hit
// on its barrier.
class BarrierSatellite : public eng::Behaviour {
public:
    struct Range {
        float From = 0.0f;
        float To = 0.0f;
        static void Reflect(eng::TypeBuilder<Range>& t);
    };

    Range RepositionDuration{3.0f, 5.0f};  // seconds between moves, drawn per spawn
    int HitBreak = 3;
    int OpponentLayer = 0;
    eng::AssetRef<eng::Sprite> DefaultBarrierSprite;
    eng::Ref<eng::SpriteRenderer> Renderer;
    eng::Ref<eng::Animator> BarrierAnimator;

    // A hit from an attacker on attackerLayer; the protected fighter's own layer is ignored.
    virtual void HitBarrier(int attackerLayer);
    // Somewhere in the middle half of the current floor; stays put without a floor.
    void Reposition();
    void Break();
    void StopAnimator();
    void SetSatellite(int hitBreak, int protectionLayer, int opponentLayer, Barrier* mainBarrier);

    Barrier* MainBarrier() const { return _mainBarrier.get(); }
    void SetMainBarrier(Barrier* barrier) { _mainBarrier = barrier; }
    void SetProtectionTargetLayer(int layer) { _protectionTargetLayer = layer; }
    int HitCounter() const { return _hitCounter; }
    float CurrentRepositionDuration() const { return _repositionDuration; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(eng::TypeBuilder<BarrierSatellite>& t);

private:
    void ResetBlink();

    float _repositionDuration = 0.0f;
    float _repositionTimer = 0.0f;
    int _hitCounter = 0;
    int _protectionTargetLayer = 0;
    eng::Ref<Barrier> _mainBarrier;
    bool _isBlinking = false;
    float _blinkTimer = 0.0f;
};

}  // namespace game
