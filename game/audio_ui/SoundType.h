#pragma once

namespace game {

// Categories of character sounds; the key of the character sound tables.
enum class SoundType {
    Walk = 0,
    Attack = 1,
    GetDamage = 2,
    Dash = 3,
    Defeated = 4,
    Spawn = 5,
    Heal = 6,
    Buff = 7,
    Debuff = 8,
    Other = 9,  // sounds looked up by name
};

}  // namespace game
