#pragma once
#include <string>

namespace game {

// Saved as its integer; unknown integers are kept as they are.
enum class StatusEffectType : int {
    Poison = 0,
    Paralyze = 1,
    Blind = 2,
    Confuse = 3,
    Bind = 4,
    AtkUp = 5,
    DefUp = 6,
    AtkDown = 7,
    DefDown = 8,
    Cure = 9,
    Invincibility = 10,
    Slow = 11,
    Freeze = 12,
    Burn = 13,
};

// The enumerator's name ("Poison"), as texts print it and status icons are keyed; the
// number in decimal for a value outside the list.
std::string StatusEffectTypeName(StatusEffectType type);

}  // namespace game
