#pragma once
#include "engine/core/Behaviour.h"
#include "game/combat/EnchantState.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The element a fighter's attacks carry. For now only the element taken; its effects
// come with the enchantments.
class Enchantment : public eng::Behaviour {
public:
    virtual void Enchant(EnchantState state) { _state = state; }
    EnchantState CurrentState() const { return _state; }

    static void Reflect(eng::TypeBuilder<Enchantment>& t);

private:
    EnchantState _state = EnchantState::Normal;
};

}  // namespace game
