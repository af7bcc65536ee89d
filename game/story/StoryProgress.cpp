/*
 * Answers questions about the story for other components by asking the data manager, the story
 * tracker, the dialogue manager and the localization each time, keeping no state of its own.
 */
#include "game/story/StoryProgress.h"

#include "engine/platform/Localization.h"
#include "game/core/DataManager.h"
#include "game/story/DialogueManager.h"
#include "game/story/StoryTracker.h"

namespace game {

int StoryProgress::Current() {
    const DataManager* data = DataManager::TryGetInstance();
    return data ? data->ActivePlayerData.StoryProgression : 0;
}

bool StoryProgress::StartStepDialogue(int p) {
    DialogueEngine::DialogueManager* dialogue = DialogueEngine::DialogueManager::TryGetInstance();
    const StoryTracker* tracker = StoryTracker::TryGetInstance();
    if (!dialogue || !tracker) return false;
    const std::string objective = tracker->GetStoryObjective(p).value_or("");
    // HasDialogue has to accept the name before Interact runs. A step missing from the table
    // arrives here as an empty name.
    if (!dialogue->HasDialogue(objective, true)) return false;
    dialogue->Interact();
    return true;
}

bool StoryProgress::Indonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

}  // namespace game
