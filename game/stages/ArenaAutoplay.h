#pragma once
#include <cstdio>

namespace eng {
class Runtime;
}

namespace game {

// The headless test arena: loads "Knight Arena", walks the knight to the enemy with a
// scripted joystick and fights it, printing every hit and the outcome to out (when set).
class ArenaAutoplay {
public:
    struct Result {
        bool defeated = false;  // the enemy fell within the frames
        int hits = 0;
        bool loaded = false;  // the scene had a knight and an enemy
    };

    static Result Run(eng::Runtime& runtime, int frames, std::FILE* out);
};

}  // namespace game
