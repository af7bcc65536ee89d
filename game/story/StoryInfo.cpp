/*
 * Shows the hint for the current story step in a text field and refreshes it whenever the story
 * tracker raises OnStoryChange while the component is enabled.
 */
#include "game/story/StoryInfo.h"

#include "game/story/StoryProgress.h"
#include "game/story/StoryTracker.h"

namespace game {

void StoryInfo::OnEnable() {
    if (StoryTracker* tracker = StoryTracker::Instance()) tracker->OnStoryChange.Add(this, &StoryInfo::CheckStory);
    // The story may have moved on while this component was disabled, so the text catches up at
    // once.
    CheckStory();
}

void StoryInfo::OnDisable() {
    if (StoryTracker* tracker = StoryTracker::TryGetInstance()) tracker->OnStoryChange.Remove(this, &StoryInfo::CheckStory);
}

void StoryInfo::CheckStory() {
    if (!StoryInfoText) return;
    const int p = StoryProgress::Current();
    // The English list sets the range: with three lines, step 3 shows kMainStory. An Indonesian
    // list that is too short falls back to the English line.
    if (p < 0 || p >= static_cast<int>(StoryInfoList.size())) {
        StoryInfoText->SetText(kMainStory);
        return;
    }
    const size_t i = static_cast<size_t>(p);
    const bool bahasa = StoryProgress::Indonesian() && i < StoryInfoBahasaList.size();
    StoryInfoText->SetText(bahasa ? StoryInfoBahasaList[i] : StoryInfoList[i]);
}

void StoryInfo::Reflect(eng::TypeBuilder<StoryInfo>& b) {
    b.Field("StoryInfoText", &StoryInfo::StoryInfoText)
        .Field("StoryInfoList", &StoryInfo::StoryInfoList)
        .Field("StoryInfoBahasaList", &StoryInfo::StoryInfoBahasaList)
        .Method("CheckStory", &StoryInfo::CheckStory);
}

ENG_REGISTER(StoryInfo, eng::Behaviour)

}  // namespace game
