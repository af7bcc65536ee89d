#pragma once

namespace game {

// The effect of a consumable carried into a stage; stored as its integer.
enum class ConsumableType : int {
    MaxHPUp = 0,
    UltimateMax = 1,
    UltimateUp = 2,
    EmergencyHeal = 3,
    LockSoulEssence = 4,
    LastChance = 5,
    AntiPoison = 6,
    AntiFreeze = 7,
    AntiBurn = 8,
    AntiBlind = 9,
    AntiConfuse = 10,
    DamageCap = 11,
};

}  // namespace game
