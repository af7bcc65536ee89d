/*
 * Follows story changes while enabled and starts the current step's dialogue if that step is
 * listed, a dialogue manager exists and it reports no next dialogue.
 */
#include "game/story/SceneDialogueListener.h"

#include <algorithm>

#include "game/story/DialogueManager.h"
#include "game/story/StoryProgress.h"
#include "game/story/StoryTracker.h"

namespace game {

void SceneDialogueListener::OnEnable() {
    if (StoryTracker* tracker = StoryTracker::Instance())
        tracker->OnStoryChange.Add(this, &SceneDialogueListener::CheckStoryDialogue);
    // The subscription only covers later changes, so the step that is already current needs this
    // direct check.
    CheckStoryDialogue();
}

void SceneDialogueListener::OnDisable() {
    if (StoryTracker* tracker = StoryTracker::TryGetInstance())
        tracker->OnStoryChange.Remove(this, &SceneDialogueListener::CheckStoryDialogue);
}

void SceneDialogueListener::CheckStoryDialogue() {
    const int p = StoryProgress::Current();
    if (std::find(ActiveStoryProgression.begin(), ActiveStoryProgression.end(), p) == ActiveStoryProgression.end()) return;
    const DialogueEngine::DialogueManager* dialogue = DialogueEngine::DialogueManager::TryGetInstance();
    // A pending next dialogue takes precedence; the step's own is not kept for later and has to
    // wait for another CheckStoryDialogue call.
    if (!dialogue || dialogue->NextExist()) return;
    StoryProgress::StartStepDialogue(p);
}

void SceneDialogueListener::Reflect(eng::TypeBuilder<SceneDialogueListener>& b) {
    b.Field("ActiveStoryProgression", &SceneDialogueListener::ActiveStoryProgression)
        .Method("CheckStoryDialogue", &SceneDialogueListener::CheckStoryDialogue);
}

ENG_REGISTER(SceneDialogueListener, eng::Behaviour)

}  // namespace game
