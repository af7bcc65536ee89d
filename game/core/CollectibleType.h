#pragma once
#include <string>

namespace game {

// Kind of an owned item. Saved as its integer; unknown integers are kept as they are.
enum class CollectibleType : int {
    Familiar = 0,
    Rune = 1,
    Material = 2,
    KeyItem = 3,
    Consumable = 4,
    Others = 5,
};

// The enumerator's name ("KeyItem"); the number in decimal for a value outside the list.
std::string CollectibleTypeName(CollectibleType type);

}  // namespace game
