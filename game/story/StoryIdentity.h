#pragma once
#include <string>

namespace game {

// One step of the story table: the step number and the objective id that completes it.
struct StoryIdentity {
    int StoryProgression = 0;
    std::string StoryObjectiveId;
};

}  // namespace game
