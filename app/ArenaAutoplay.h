#pragma once

namespace eng {
class Runtime;
}

namespace app {

// The headless test arena: loads "Knight Arena", walks the knight to the enemy with a
// scripted joystick and fights it, printing every hit and the outcome. 0 when the enemy
// was defeated within the frames, 1 otherwise.
int RunArenaAutoplay(eng::Runtime& runtime, int frames);

}  // namespace app
