#include "game/combat/Barrier.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void Barrier::GetHit(int attackerLayer, eng::Collider2D&) {
    ++_hitCount;
    _lastAttackerLayer = attackerLayer;
}

void Barrier::Reflect(eng::TypeBuilder<Barrier>&) {}

ENG_REGISTER(Barrier, eng::Behaviour)

}  // namespace game
