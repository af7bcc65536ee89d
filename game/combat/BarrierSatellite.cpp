#include "game/combat/BarrierSatellite.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void BarrierSatellite::HitBarrier(int attackerLayer) {
    ++_hitCount;
    _lastAttackerLayer = attackerLayer;
}

void BarrierSatellite::Reflect(eng::TypeBuilder<BarrierSatellite>&) {}

ENG_REGISTER(BarrierSatellite, eng::Behaviour)

}  // namespace game
