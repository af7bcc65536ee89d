#pragma once
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// Shows, hides or signals scene content for chosen story steps, and can start the dialogue
// the current step waits for when the knight's rank allows it.
class StoryComponent : public eng::Behaviour {
public:
    std::vector<int> ActiveStoryProgression;
    // Parallel to ActiveStoryProgression: the knight rank the step's dialogue needs.
    std::vector<int> RankRequirementEachStory;
    int AlwaysActiveAfter = -1;  // 0 or more: this step and every later one are active too
    eng::Ref<eng::GameObject> StoryGO;
    eng::EventList<> OnStoryActive;
    eng::EventList<> OnStoryDeactive;
    bool DeactivateStoryGO = true;  // switch StoryGO with the state

    void OnEnable() override;
    void OnDisable() override;

    void CheckStory();
    void CheckDialogue();

    static void Reflect(eng::TypeBuilder<StoryComponent>& b);
};

}  // namespace game
