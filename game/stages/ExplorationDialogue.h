#pragma once
#include <string>

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One row of a stage's dialogue list: what plays at the five moments of a run at one story
// step. Each name is tried as a video first, then as a dialogue; empty plays nothing.
struct ExplorationDialogue {
    int StoryId = 0;
    std::string DialogueBeforeExploration;
    std::string DialogueMidExploration;
    std::string DialogueAfterExploration;
    std::string DialogueBeforeBoss;
    std::string DialogueAfterBoss;

    static void Reflect(eng::TypeBuilder<ExplorationDialogue>& t);
};

}  // namespace game
