#pragma once
#include <cstdio>
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class Character;
class LevelManager;

// The headless stage run's stand-in for the player: after a clear it walks the knight into
// the next area (as the border does), and once the battle is ready it
// strikes every released enemy and boss in turn through its damage intake, and reports each
// defeat the way the enemy controllers do (the combo counter's chain and kill burst, the
// spawners' count), then returns the enemy to the pool.
class AutoplayStriker {
public:
    static constexpr float kStrikeInterval = 0.4f;  // seconds between two strikes

    // Called once per frame after the runtime's step; prints rounds, boss and defeats to out.
    void Step(float dt, std::FILE* out);

    int Defeats() const { return _defeats; }

private:
    void WalkIntoTheNextArea(LevelManager& level);

    float _timer = 0.0f;
    int _defeats = 0;
    int _lastRound = -1;
    bool _bossSeen = false;
};

}  // namespace game
