#pragma once
#include <cstdio>

namespace eng {
class Runtime;
}

namespace game {

// The headless test arena: loads "Knight Arena", walks the knight to the enemy with a
// scripted joystick and fights it, firing the ultimate whenever the energy bar is full,
// printing every hit and the outcome to out (when set).
class ArenaAutoplay {
public:
    struct Result {
        bool defeated = false;  // the enemy fell within the frames
        int hits = 0;
        bool loaded = false;  // the scene had a knight and an enemy
        int ultimates = 0;    // ultimates fired (the pilot fires one whenever the energy bar is full)
    };

    static Result Run(eng::Runtime& runtime, int frames, std::FILE* out);
};

}  // namespace game
