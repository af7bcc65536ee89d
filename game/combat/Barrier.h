#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
class Collider2D;
}

namespace game {

// A shield in the field that takes hits from the other side. For now it counts the hits
// it was told of; its health and breaking come with the barriers.
class Barrier : public eng::Behaviour {
public:
    virtual void GetHit(int attackerLayer, eng::Collider2D& damageArea);
    int HitCount() const { return _hitCount; }
    int LastAttackerLayer() const { return _lastAttackerLayer; }

    static void Reflect(eng::TypeBuilder<Barrier>& t);

private:
    int _hitCount = 0;
    int _lastAttackerLayer = -1;
};

}  // namespace game
