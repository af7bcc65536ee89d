#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A satellite circling a barrier; hits on it go to its barrier. For now it counts them;
// the routing comes with the barriers.
class BarrierSatellite : public eng::Behaviour {
public:
    virtual void HitBarrier(int attackerLayer);
    int HitCount() const { return _hitCount; }
    int LastAttackerLayer() const { return _lastAttackerLayer; }

    static void Reflect(eng::TypeBuilder<BarrierSatellite>& t);

private:
    int _hitCount = 0;
    int _lastAttackerLayer = -1;
};

}  // namespace game
