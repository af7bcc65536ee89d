#pragma once
#include <string>

namespace game {

// What the story-bound components ask of the story: the current step, and starting the
// dialogue the step waits for (the step's objective id used as a dialogue name).
class StoryProgress {
public:
    // PlayerData.StoryProgression, or 0 without a data manager.
    static int Current();
    // Loads and starts the dialogue step p waits for. False (and nothing starts) without a
    // dialogue manager, for a step the story table does not name or an unknown script.
    static bool StartStepDialogue(int p);
    // The current language asks for the Indonesian texts.
    static bool Indonesian();
};

}  // namespace game
