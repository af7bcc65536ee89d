#pragma once
#include "engine/core/Behaviour.h"
#include "game/core/ItemPack.h"
#include "game/core/int2.h"
#include "game/stages/PickableFlight.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A dropped item lying in the field: it flies out, settles inside the round area and is
// collected when the knight touches it. Level, variant and amount are drawn at pick-up.
class PickableItem : public eng::Behaviour {
public:
    ItemPack Pack;

    void SetItem(const ItemPack& pack, bool randomLevel, bool randomId, int2 idRange, bool randomAmount,
                 int2 amountRange);
    void SetDirection(float xVelMin, float xVelMax, float yVelMin, float yVelMax);

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    const PickableFlight& Flight() const { return _flight; }

    static void Reflect(eng::TypeBuilder<PickableItem>& t);

private:
    bool _randomLevel = false;
    bool _randomizeId = false;
    int2 _idRandomBetween;
    bool _randomAmount = false;
    int2 _amountRange;
    PickableFlight _flight;
};

}  // namespace game
