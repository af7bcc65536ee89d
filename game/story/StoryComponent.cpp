/*
 * Compares the current story step with a configured list, on enabling and on each story change,
 * then raises the matching event and switches StoryGO. CheckDialogue is a separate entry that
 * CheckStory does not call; it uses the same list together with a rank per step.
 */
#include "game/story/StoryComponent.h"

#include <algorithm>

#include "game/core/DataManager.h"
#include "game/story/DialogueManager.h"
#include "game/story/StoryProgress.h"
#include "game/story/StoryTracker.h"

namespace game {

void StoryComponent::OnEnable() {
    if (StoryTracker* tracker = StoryTracker::Instance()) tracker->OnStoryChange.Add(this, &StoryComponent::CheckStory);
    // Brings the scene content in line with the step already reached, which the subscription alone
    // would not report.
    CheckStory();
}

void StoryComponent::OnDisable() {
    if (StoryTracker* tracker = StoryTracker::TryGetInstance())
        tracker->OnStoryChange.Remove(this, &StoryComponent::CheckStory);
}

void StoryComponent::CheckStory() {
    const int p = StoryProgress::Current();
    const bool listed = std::find(ActiveStoryProgression.begin(), ActiveStoryProgression.end(), p) !=
                        ActiveStoryProgression.end();
    // With steps 3 and 5 listed and AlwaysActiveAfter at 8, the content is active at 3, 5 and from
    // 8 on, but not at 4. A negative value turns the open range off.
    const bool active = listed || (AlwaysActiveAfter >= 0 && p >= AlwaysActiveAfter);
    if (active) {
        OnStoryActive.Invoke();
    } else {
        OnStoryDeactive.Invoke();
    }
    // Runs after the event handlers, so this has the last word on StoryGO's state.
    if (DeactivateStoryGO && StoryGO) StoryGO->SetActive(active);
}

void StoryComponent::CheckDialogue() {
    if (!DialogueEngine::DialogueManager::TryGetInstance()) return;
    const int p = StoryProgress::Current();
    const auto it = std::find(ActiveStoryProgression.begin(), ActiveStoryProgression.end(), p);
    // AlwaysActiveAfter does not count here: a step active only through it starts no dialogue.
    if (it == ActiveStoryProgression.end()) return;
    const size_t index = static_cast<size_t>(it - ActiveStoryProgression.begin());
    // A step without a rank entry gets -1, which even the fallback rank 0 meets. With steps 3 and
    // 5 and the single rank 2, step 3 needs rank 2 and step 5 none.
    const int rank = index < RankRequirementEachStory.size() ? RankRequirementEachStory[index] : -1;
    const DataManager* data = DataManager::TryGetInstance();
    const int knightRank = data ? data->GetKnightRank() : 0;
    if (knightRank >= rank) StoryProgress::StartStepDialogue(p);
}

void StoryComponent::Reflect(eng::TypeBuilder<StoryComponent>& b) {
    b.Field("ActiveStoryProgression", &StoryComponent::ActiveStoryProgression)
        .Field("RankRequirementEachStory", &StoryComponent::RankRequirementEachStory)
        .Field("AlwaysActiveAfter", &StoryComponent::AlwaysActiveAfter)
        .Field("StoryGO", &StoryComponent::StoryGO)
        .Field("OnStoryActive", &StoryComponent::OnStoryActive)
        .Field("OnStoryDeactive", &StoryComponent::OnStoryDeactive)
        .Field("DeactivateStoryGO", &StoryComponent::DeactivateStoryGO)
        .Method("CheckStory", &StoryComponent::CheckStory)
        .Method("CheckDialogue", &StoryComponent::CheckDialogue);
}

ENG_REGISTER(StoryComponent, eng::Behaviour)

}  // namespace game
