#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A box, chest or flower in the field that breaks after a number of hits. For now the
// kind and the hit count; breaking, sounds and drops come with the stage's field objects.
class BreakableObject : public eng::Behaviour {
public:
    enum class BreakableType : int { Box = 0, Chest = 1, Flower = 2, Others = 3 };

    BreakableType ObjectType = BreakableType::Box;
    int MaxDamageTaken = 1;

    virtual void TakeDamage();
    int DamageTaken() const { return _damageTaken; }

    static void Reflect(eng::TypeBuilder<BreakableObject>& t);

private:
    int _damageTaken = 0;
};

}  // namespace game
