#pragma once
#include <string>
#include <vector>

namespace eng {

// The platform's analytics as far as the game reports to it: the standard level-start
// event. Headless there is no service to send to, so the events sent in this run are kept
// in memory, in order. Main thread only.
class Analytics {
public:
    struct SentEvent {
        std::string name;  // "level_start"
        int levelIndex = 0;
    };

    static void LevelStart(int levelIndex);
    static const std::vector<SentEvent>& SentEvents();
    // Forgets what was sent (tests, restarts).
    static void Reset();

    static constexpr const char* kLevelStart = "level_start";
};

}  // namespace eng
