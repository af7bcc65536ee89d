#pragma once
#include "engine/core/Behaviour.h"
#include "game/stages/PickableFlight.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// An orb dropped in the field: it flies out like an item and acts when the knight touches
// it. An HP orb heals Effect percent of his maximum health.
class PickableOrb : public eng::Behaviour {
public:
    enum class OrbType : int { HP = 0, Energy = 1 };

    int Effect = 0;  // percent
    OrbType Type = OrbType::HP;

    void SetDirection(float xVelMin, float xVelMax, float yVelMin, float yVelMax);

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    const PickableFlight& Flight() const { return _flight; }

    static void Reflect(eng::TypeBuilder<PickableOrb>& t);

private:
    PickableFlight _flight;
};

}  // namespace game
