#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Barrier;

// The trait of a fighter that fights behind a barrier: one goes up at every enable and a
// new one BarrierRegenerationDuration seconds after each break.
class Protection : public eng::Behaviour {
public:
    int BarrierSize = 1;
    int HitBreak = 3;
    int OpponentLayer = 0;  // layer mask of projectile owners that count
    bool RegenBarrier = true;
    float BarrierRegenerationDuration = 7.0f;

    // A barrier stands.
    bool Active() const { return _active; }
    Barrier* CurrentBarrier() const { return _barrier.get(); }

    void Protect();
    void BarrierBreak();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void Reflect(eng::TypeBuilder<Protection>& t);

private:
    bool _active = false;
    float _regenTimer = 0.0f;
    eng::Ref<Barrier> _barrier;
    int _characterLayer = 0;
};

}  // namespace game
