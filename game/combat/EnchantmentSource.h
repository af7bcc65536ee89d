#pragma once
#include "engine/core/Behaviour.h"
#include "game/combat/EnchantState.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// An elemental orb in the field that enchants whoever strikes it. For now its element
// and the count of strikes; the orb's own behaviour comes with the enchantments.
class EnchantmentSource : public eng::Behaviour {
public:
    EnchantState EnchantType = EnchantState::Normal;

    virtual void HitSource() { ++_hitCount; }
    int HitCount() const { return _hitCount; }

    static void Reflect(eng::TypeBuilder<EnchantmentSource>& t);

private:
    int _hitCount = 0;
};

}  // namespace game
