#pragma once

namespace game {

// What one equipped rune adds to the knight: six stats, the status chance and the five
// affinities. Compared by value.
struct Rune {
    int Health = 0;
    int Energy = 0;
    int Strength = 0;
    int Defense = 0;
    int CriticalRate = 0;
    int CriticalMultiplier = 0;
    int StatusChanceMultiplier = 0;
    int LifeAff = 0;
    int KnowledgeAff = 0;
    int CourageAff = 0;
    int EnduranceAff = 0;
    int ControlAff = 0;

    bool operator==(const Rune&) const = default;
};

}  // namespace game
