/*
 * Gates a tutorial on saved progress, story step and place before starting it. Awake, OnEnable and
 * a story change run the checks and hide the tutorial's object when one fails. Starts from
 * enabling, from outside calls and from the player's entry meet in StartTutorial, which lets the
 * first one through and either shows the tutorial at once or hands over to the Delayed routine.
 * Both paths end by disabling the trigger.
 */
#include "game/story/TutorialTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/core/DataManager.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageReference.h"
#include "game/story/StoryTracker.h"

namespace game {
namespace {

// Without a data manager the progression counts as 0, so a tutorial that requires step 0 can still
// pass the story checks.
int Progression() {
    const DataManager* data = DataManager::TryGetInstance();
    return data ? data->ActivePlayerData.StoryProgression : 0;
}

}  // namespace

bool TutorialTrigger::Seen() const {
    const DataManager* data = DataManager::TryGetInstance();
    if (!data || !TutorialToShow) return false;
    const std::vector<int>& seen = data->ActivePlayerData.TutorialIdList;
    return std::find(seen.begin(), seen.end(), TutorialToShow->TutorialId) != seen.end();
}

// Works as a pair with Minimum. For a requirement of 5, progression 6 fails here when an exact
// story is required; otherwise this check passes and Minimum alone turns away 4. TutorialToShow
// must not be null, which the callers test first.
bool TutorialTrigger::Exact() const {
    return !TutorialToShow->ExactStoryRequired || Progression() == TutorialToShow->StoryRequirement;
}

bool TutorialTrigger::Minimum() const { return Progression() >= TutorialToShow->StoryRequirement; }

// A level tutorial with a zone requirement fails while no stage is known, rather than passing by
// default.
bool TutorialTrigger::Place() const {
    if (!LevelTutorial || TutorialToShow->ZoneIdRequirement < 0) return true;
    const LevelManager* level = LevelManager::TryGetInstance();
    const StageData* stage = level ? level->Stage.get() : nullptr;
    if (!stage) return false;
    return stage->ZoneId == TutorialToShow->ZoneIdRequirement && stage->StageId == TutorialToShow->StageIdRequirement &&
           TutorialToShow->ShowAtNight == StageReference::Night;
}

void TutorialTrigger::HideTutorial() {
    if (TutorialToShow) TutorialToShow->gameObject().SetActive(false);
}

void TutorialTrigger::Awake() {
    if (!TutorialToShow || !DataManager::TryGetInstance()) return;
    if (Seen() || !Exact() || !Place() || !Minimum()) {
        HideTutorial();
        _canActive = false;
        return;
    }
    PrepareOnAwake.Invoke();
    _canActive = true;
}

void TutorialTrigger::OnEnable() {
    _isActive = false;
    _delayTimer = 0.0f;
    // Subscribed before the early returns, so a tutorial refused now is looked at again when the
    // story moves on.
    if (StoryTracker* story = StoryTracker::Instance()) story->OnStoryChange.Add(this, &TutorialTrigger::RecheckTutorial);
    if (!TutorialToShow) return;
    TutorialId = TutorialToShow->TutorialId;
    if (!Place()) {
        HideTutorial();
        _canActive = false;
        return;
    }
    // These failures leave _canActive as it was; in this method only the place check clears it.
    if (!Exact() || Seen() || !Minimum()) {
        HideTutorial();
        return;
    }
    if (Trigger == TutorialTriggerType::WhenEnabled) StartTutorial();
}

void TutorialTrigger::OnDisable() {
    _isActive = false;
    _delayTimer = 0.0f;
    if (StoryTracker* story = StoryTracker::TryGetInstance())
        story->OnStoryChange.Remove(this, &TutorialTrigger::RecheckTutorial);
}

void TutorialTrigger::RecheckTutorial() {
    if (!TutorialToShow) return;
    if (!Exact()) {
        HideTutorial();
        return;
    }
    if (!Place()) {
        HideTutorial();
        _canActive = false;
        return;
    }
    if (Seen() || !Minimum()) {
        HideTutorial();
        return;
    }
    // Listeners can be called several times, since a recheck that passes raises the event again.
    PrepareOnAwake.Invoke();
    _canActive = true;
    if (Trigger == TutorialTriggerType::WhenEnabled) StartTutorial();
}

void TutorialTrigger::StartTutorial() {
    // Enabling the trigger again does not reset this flag, so it cannot start a second run.
    if (!_hasTriggered) {
        _hasTriggered = true;
        if (Delay > 0.0f) {
            StartRoutine(Delayed());
            return;
        }
        _isActive = true;
        ShowTutorial();
    }
    SetEnabled(false);
}

eng::Routine TutorialTrigger::Delayed() {
    if (LevelManager::TryGetInstance()) {
        // The wait starts once the battle may begin, not while the stage is still set up.
        co_await eng::WaitUntil{[] {
            const LevelManager* level = LevelManager::TryGetInstance();
            return !level || level->BattleReady;
        }};
    }
    // Zeroed after the battle wait so that setup time does not count. With Delay 1.0 and frames of
    // 0.25 s, the loop waits four frames.
    _delayTimer = 0.0f;
    while (_delayTimer < Delay) {
        _delayTimer += eng::Time::deltaTime();
        co_await eng::NextFrame{};
    }
    _isActive = true;
    ShowTutorial();
    SetEnabled(false);
}

void TutorialTrigger::ShowTutorial() {
    if (!TutorialToShow) return;
    TutorialToShow->gameObject().SetActive(true);
    TutorialToShow->StartTutorial();
}

void TutorialTrigger::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    // A story change may have left _canActive set; a seen tutorial still never runs again.
    if (!enabled() || !_canActive || Trigger != TutorialTriggerType::WhenEntered || Seen()) return;
    StartTutorial();
}

void TutorialTrigger::Reflect(eng::TypeBuilder<TutorialTrigger>& b) {
    // Invoked has no start of its own in this class: it depends on StartTutorial being reachable
    // from outside, here also by name.
    b.Field("Trigger", &TutorialTrigger::Trigger)
        .Field("TutorialToShow", &TutorialTrigger::TutorialToShow)
        .Field("LevelTutorial", &TutorialTrigger::LevelTutorial)
        .Field("TutorialId", &TutorialTrigger::TutorialId)
        .Field("Delay", &TutorialTrigger::Delay)
        .Field("PrepareOnAwake", &TutorialTrigger::PrepareOnAwake)
        .Method("StartTutorial", &TutorialTrigger::StartTutorial)
        .Method("ShowTutorial", &TutorialTrigger::ShowTutorial)
        .Method("RecheckTutorial", &TutorialTrigger::RecheckTutorial);
}

ENG_REGISTER(TutorialTrigger, eng::Behaviour)

}  // namespace game
