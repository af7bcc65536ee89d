#pragma once

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A fighter's stats, copied by value: hit volumes keep a copy of the attacker's.
struct CharacterStatus {
    int CharacterLayer = 0;
    float Speed = 0.0f;  // 0 stops the fighter, a negative value reverses its controls
    int Strength = 0;
    int Defense = 0;
    int MaxHealth = 0;
    int MaxEnergy = 0;
    int CriticalRate = 0;        // percent
    int CriticalMultiplier = 0;  // percent of the normal damage
    int StatusChanceMultiplier = 0;

    bool operator==(const CharacterStatus&) const = default;

    static void Reflect(eng::TypeBuilder<CharacterStatus>& t);
};

}  // namespace game
