/*
 * Turns enum values into their names by using the value as an index into a fixed table, and gives
 * the number as text for a value outside it.
 */
#include <array>
#include <string>

#include "game/core/CollectibleType.h"
#include "game/core/StatusEffectType.h"

namespace game {
namespace {

template <size_t N>
std::string NameOf(const std::array<const char*, N>& names, int value) {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (value >= 0 && value < static_cast<int>(N)) return names[static_cast<size_t>(value)];
    return std::to_string(value);
}

}  // namespace

std::string StatusEffectTypeName(StatusEffectType type) {
    // Position decides the name, so the order must match the enum's values: 2 gives "Blind", and
    // 14, past the end, gives "14".
    static const std::array<const char*, 14> names = {"Poison", "Paralyze", "Blind",         "Confuse", "Bind",
                                                      "AtkUp",  "DefUp",    "AtkDown",       "DefDown", "Cure",
                                                      "Invincibility", "Slow", "Freeze", "Burn"};
    return NameOf(names, static_cast<int>(type));
}

std::string CollectibleTypeName(CollectibleType type) {
    static const std::array<const char*, 6> names = {"Familiar", "Rune", "Material", "KeyItem", "Consumable",
                                                     "Others"};
    return NameOf(names, static_cast<int>(type));
}

}  // namespace game
