#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// Starts the dialogue the current story step waits for, at the listed steps, unless a
// chained dialogue is starting.
class SceneDialogueListener : public eng::Behaviour {
public:
    std::vector<int> ActiveStoryProgression;

    void OnEnable() override;
    void OnDisable() override;

    void CheckStoryDialogue();

    static void Reflect(eng::TypeBuilder<SceneDialogueListener>& b);
};

}  // namespace game
