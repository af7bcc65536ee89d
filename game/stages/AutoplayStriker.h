#pragma once
#include <cstdio>
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class Character;
class LevelManager;

// The headless stage run's stand-in for the player: after a clear it walks the knight into
// the next area (as the border does), and once the battle is ready it strikes every
// released enemy, clone and boss in turn through its damage intake. The enemy and boss
// controllers report their own defeats; a fighter without one is reported here the way
// they would (the combo counter's kill burst, the spawners' count) and switched off.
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
