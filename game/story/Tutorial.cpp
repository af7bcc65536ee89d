/*
 * Plays a tutorial as a row of states, with _currentState as the position: -1 before the first and
 * the number of states after the last. StartTutorial shows the canvas and calls Interact, which
 * closes the current state, moves on by one and schedules ShowState after the new state's delay.
 * ShowState fills in texts and buttons and starts a Highlight routine for each usable target,
 * which frames it and may place a pointer. Leaving the last state, or StopTutorial during it, runs
 * Finish, which reports the tutorial's id to the story, quests and achievements.
 */
#include "game/story/Tutorial.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/tween/Easing.h"
#include "engine/tween/FadeShortcuts.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/DataManager.h"
#include "game/story/ObjectiveIds.h"
#include "game/story/QuestManager.h"
#include "game/story/StoryProgress.h"
#include "game/story/StoryTracker.h"

namespace game {
namespace {

eng::TextAnchor Alignment(TutorialDialogPosition position) {
    switch (position) {
        case TutorialDialogPosition::Bottom: return eng::TextAnchor::LowerCenter;
        case TutorialDialogPosition::Mid: return eng::TextAnchor::MiddleCenter;
        case TutorialDialogPosition::Top: return eng::TextAnchor::UpperCenter;
    }
    // Reached only by a value outside the cases above, which is then treated as Top.
    return eng::TextAnchor::UpperCenter;
}

void SetShown(eng::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// One objective receiver; a receiver that throws must not keep the seen id from being stored.
template <class F>
void Report(const std::string& receiver, const std::string& id, F call) {
    try {
        call();
    } catch (const std::exception& e) {
        eng::Log::Error("Tutorial: " + receiver + " failed on '" + id + "': " + e.what() +
                        "; the remaining reports still run.");
    }
}

}  // namespace

// Finish reports this string, so a story step completed by a tutorial has to hold exactly the same
// id in its table entry.
std::string Tutorial::ObjectiveId(int tutorialId) { return ObjectiveIds::Tutorial(tutorialId); }

// Only the canvas component is switched off; StartTutorial switches it on again. The main camera
// may not exist yet, so Highlight asks for it once more when it needs one.
void Tutorial::Awake() {
    if (TutorialCanvas) {
        _tutorialCanvasScaler = TutorialCanvas->GetComponent<eng::CanvasScaler>();
        TutorialCanvas->SetEnabled(false);
    }
    if (DarkenScreen) DarkenScreen->gameObject().SetActive(false);
    _mainCamera = eng::Camera::main();
}

// Back to the state before the first one. Clearing _finished allows a new run to report its end
// again after the object is re-enabled.
void Tutorial::OnEnable() {
    _autoAdvanceTimer = 0.0f;
    _currentState = -1;
    _finished = false;
}

// Advances by itself once AutoAdvanceDelay has passed since ShowState turned the countdown on.
void Tutorial::Update() {
    if (!_autoAdvance) return;
    _autoAdvanceTimer += eng::Time::deltaTime();
    if (_autoAdvanceTimer < AutoAdvanceDelay) return;
    Interact();
    _autoAdvanceTimer = 0.0f;
    // The countdown stays off until a later ShowState turns it on, so the Delay of the next step
    // does not count towards it.
    _autoAdvance = false;
}

void Tutorial::StartTutorial() {
    if (TutorialCanvas) TutorialCanvas->SetEnabled(true);
    if (PrefabToSpawn) {
        const eng::Transform& at = PrefabToSpawn->transform();
        // Spawned at the prefab's own position and rotation, and before Interact, so that
        // ShowState can use the object as a highlight target.
        _spawnedObject = eng::Pool::Spawn(*PrefabToSpawn, at.position(), at.rotation());
    }
    Interact();
}

// Ends the current state and schedules the next. With three states, the first call goes from -1 to
// 0, and the fourth leaves state 2, finishes and stops at 3; further calls show nothing more.
void Tutorial::Interact() {
    const int n = static_cast<int>(TutorialStates.size());
    if (_currentState < n) {
        for (const eng::Ref<eng::RectTransform>& frame : HighlighterList) {
            if (!frame) continue;
            // Frames are reused by later states, so the listener added by Highlight has to go, or
            // a press would still reach the old target.
            if (eng::Button* button = frame->GetComponent<eng::Button>()) button->onClick.RemoveAllListeners();
            frame->gameObject().SetActive(false);
        }
        if (_currentState >= 0) TutorialStates[static_cast<size_t>(_currentState)].OnStateExit.Invoke();
    }
    // The test for n > 0 is needed because with no states -1 >= -1 would hold and an empty
    // tutorial would report itself as done.
    if (n > 0 && _currentState >= n - 1) Finish(true);
    if (_currentState < n) _currentState += 1;
    // Stays off while the next state waits for its delay; ShowState turns it on again if that
    // state uses it.
    if (NextButton) NextButton->SetEnabled(false);
    SetShown(CharacterDialogue.get(), false);
    if (DescriptionWithoutCharacter) DescriptionWithoutCharacter->gameObject().SetActive(false);
    if (_currentState >= n) return;

    if (_currentState == 0) {
        _isActive = true;
        // The back button is blocked from the first state on; Finish gives it back.
        if (ModalWindowManager* windows = ModalWindowManager::TryGetInstance()) windows->SetEnableBackButton(false);
        OnTutorialStart.Invoke();
    }
    // Highlight and PlacePointer hand out frames and pointers by counting these up, so each state
    // starts again from the first of both lists.
    _pointerIndex = 0;
    _highlightIndex = 0;

    const TutorialState& state = TutorialStates[static_cast<size_t>(_currentState)];
    _targetCanvasScaler = state.TargetCanvas ? state.TargetCanvas->GetComponent<eng::CanvasScaler>() : nullptr;
    // The tutorial canvas takes over the scaling of the target's canvas, because Highlight copies
    // positions and sizes from one to the other. Without both scalers the previous settings stay.
    if (_targetCanvasScaler && _tutorialCanvasScaler) {
        _tutorialCanvasScaler->uiScaleMode = _targetCanvasScaler->uiScaleMode;
        _tutorialCanvasScaler->referenceResolution = _targetCanvasScaler->referenceResolution;
        _tutorialCanvasScaler->screenMatchMode = _targetCanvasScaler->screenMatchMode;
        _tutorialCanvasScaler->matchWidthOrHeight = _targetCanvasScaler->matchWidthOrHeight;
        _tutorialCanvasScaler->referencePixelsPerUnit = _targetCanvasScaler->referencePixelsPerUnit;
    }
    // A delayed step starts from a clean screen; an immediate one with targets keeps the
    // earlier pointers until its own targets place theirs, so they do not flicker.
    const float delay = state.Delay;
    if (delay > 0.0f) {
        // Forgetting the sprite makes ShowState see a change, so a character with a sprite pops in
        // again even if it is the one shown before.
        _lastDialogueSprite = nullptr;
        HidePointers();
    } else if (state.TutorialTargetList.empty()) {
        HidePointers();
    }
    // A negative delay counts as 0. The state is shown by name through Invoke, so ShowState has to
    // check the index again when it runs.
    Invoke("ShowState", delay > 0.0f ? delay : 0.0f);
}

// Acts only from the last state on: with three states, a call during state 0 or 1 does nothing.
// The tutorial stays marked active, since this ends it without leaving the state.
void Tutorial::StopTutorial() {
    const int n = static_cast<int>(TutorialStates.size());
    if (n > 0 && _currentState >= n - 1 && _isActive) Finish(false);
}

void Tutorial::Finish(bool leaving) {
    // Reports and the seen id go out once per run, however the end is reached.
    if (_finished) return;
    // Set before any listener runs, so a listener that calls StopTutorial or Interact cannot cause
    // a second round of reports.
    _finished = true;
    if (ModalWindowManager* windows = ModalWindowManager::TryGetInstance()) windows->SetEnableBackButton(true);
    OnTutorialEnd.Invoke();
    const std::string id = ObjectiveId(TutorialId);
    Report("the story tracker", id, [&] {
        if (StoryTracker* story = StoryTracker::Instance()) story->EvaluateObjective(id);
    });
    Report("the quest manager", id, [&] {
        if (QuestManager* quests = QuestManager::Instance()) quests->UpdateQuest(id, 1);
    });
    Report("the story quest", id, [&] {
        if (QuestManager* quests = QuestManager::Instance()) quests->UpdateStoryQuest(id, 1);
    });
    Report("the achievements", id, [&] {
        if (QuestManager* quests = QuestManager::Instance()) quests->UpdateAchievement(id, 1, -1, false);
    });
    // True when Interact moves past the last state, false when StopTutorial ends the run while
    // that state is still showing.
    if (leaving) _isActive = false;
    if (!SaveSeenState) return;
    if (DataManager* data = DataManager::TryGetInstance()) data->ActivePlayerData.TutorialIdList.push_back(TutorialId);
}

// Fades the dark screen in from clear to an alpha of 0.5 within 0.2 seconds, but hides it at once.
void Tutorial::DarkScreen(bool dark) {
    if (!DarkenScreen) return;
    if (!dark) {
        DarkenScreen->gameObject().SetActive(false);
        return;
    }
    // A screen that is already dark is left alone, so two dark states in a row do not flash by
    // fading in again.
    if (DarkenScreen->gameObject().activeSelf()) return;
    eng::Color c = DarkenScreen->color();
    c.a = 0.0f;
    DarkenScreen->SetColor(c);
    DarkenScreen->gameObject().SetActive(true);
    eng::tween::Fade(*DarkenScreen, 0.5f, 0.2f);
}

// Switches the button's whole object, whereas UseNextButton controls only its component. A state
// with BlockRaycast but without UseNextButton keeps the object in place with the button disabled.
void Tutorial::ChangeBlockRaycastState(bool block) {
    if (NextButton) NextButton->gameObject().SetActive(block);
}

void Tutorial::HidePointers() {
    for (const eng::Ref<eng::RectTransform>& pointer : PointerList) {
        if (pointer) pointer->gameObject().SetActive(false);
    }
}

void Tutorial::ShowState() {
    const int n = static_cast<int>(TutorialStates.size());
    // The call comes after a delay, and OnEnable or another Interact may have moved the index in
    // the meantime.
    if (_currentState < 0 || _currentState >= n) return;
    TutorialState& state = TutorialStates[static_cast<size_t>(_currentState)];
    state.OnStateEnter.Invoke();
    if (NextButton) {
        if (state.UseNextButton) NextButton->SetEnabled(true);
        NextButton->gameObject().SetActive(state.BlockRaycast);
    }
    if (DescriptionGroup) DescriptionGroup->childAlignment = Alignment(state.DescriptionPosition);
    _autoAdvanceTimer = 0.0f;
    _autoAdvance = state.AutoAdvance;
    DarkScreen(state.DarkenBackground);

    if (state.UseCharacterSprite) {
        const size_t index = static_cast<size_t>(_currentState);
        // Translations are matched by state index; a state beyond the end of the list falls back
        // to its own description.
        const bool bahasa = StoryProgress::Indonesian() && index < TranslationBahasaList.size();
        if (DescriptionWithCharacter)
            DescriptionWithCharacter->SetText(bahasa ? TranslationBahasaList[index] : state.StateDescription);
        if (CharacterImage) {
            CharacterImage->SetSprite(state.CharacterSprite.get());
            CharacterImage->SetEnabled(true);
        }
        SetShown(CharacterDialogue.get(), true);
        // The boxes pop in only when the position or the character changes, so consecutive lines
        // of one speaker just swap the text.
        if (state.DescriptionPosition != _lastDialogPosition || state.CharacterSprite.get() != _lastDialogueSprite.get()) {
            _lastDialogPosition = state.DescriptionPosition;
            _lastDialogueSprite = state.CharacterSprite.get();
            PopDescription();
        }
    } else if (DescriptionWithoutCharacter) {
        DescriptionWithoutCharacter->SetText(state.StateDescription);
        DescriptionWithoutCharacter->gameObject().SetActive(true);
    }

    for (TutorialTarget& target : state.TutorialTargetList) {
        // The spawned object is written into the state itself, and replaced the next time this
        // state is shown. If nothing was spawned the target is empty and gets no highlight.
        if (target.UseSpawnedPrefabAsTarget) target.HighlightTarget = _spawnedObject;
        if (target.HighlightTarget) StartRoutine(Highlight(target, state.TargetCanvas));
    }
}

void Tutorial::PopDescription() {
    auto pop = [](eng::Transform* box, float duration, float delay) {
        if (!box) return;
        box->SetLocalScale(eng::Vector3::zero());
        // A tween still running from an earlier state would work against the new one on the same
        // scale.
        eng::tween::KillTarget(box);
        eng::tween::Scale(*box, 1.0f, duration).SetEase(eng::Ease::OutBack).SetDelay(delay);
    };
    if (DescriptionWithCharacter) pop(DescriptionWithCharacter->transform().parent(), 0.2f, 0.3f);
    if (CharacterImage) pop(CharacterImage->transform().parent(), 0.25f, 0.0f);
}

// Both arguments are taken by value because the routine pauses for a frame and must not depend on
// references into the state list. A UI target is traced through its rectangle, a world object
// through the camera; a target beyond the number of frames gets none.
eng::Routine Tutorial::Highlight(TutorialTarget target, eng::Ref<eng::Canvas> targetCanvas) {
    // Each routine owns its frame from the start, so targets of one step never share one.
    if (_highlightIndex < 0 || static_cast<size_t>(_highlightIndex) >= HighlighterList.size()) co_return;
    eng::Ref<eng::RectTransform> frame = HighlighterList[static_cast<size_t>(_highlightIndex)];
    ++_highlightIndex;
    if (!frame) co_return;
    eng::Image* shape = frame->GetComponent<eng::Image>();
    if (shape) shape->SetSprite(target.UseOverrideHighlightShape ? HighlighterOverrideShape.get() : nullptr);
    frame->gameObject().SetActive(true);
    if (!target.HighlightTarget) co_return;

    eng::Ref<eng::RectTransform> reference;
    if (eng::Ref<eng::RectTransform> rect = eng::RectTransform::Of(*target.HighlightTarget)) {
        // Takes the first active child with a rectangle from ChildIndex on: if child 2 is inactive
        // and child 3 is active, index 2 frames child 3. If none fits, the target itself is
        // framed.
        if (target.TargetChild && target.ChildIndex >= 0) {
            const eng::Transform& parent = rect->transform();
            for (int i = target.ChildIndex; i < parent.childCount(); ++i) {
                eng::GameObject& child = parent.GetChild(i)->gameObject();
                eng::RectTransform* childRect = eng::RectTransform::Of(child);
                if (childRect && child.activeInHierarchy()) {
                    rect = childRect;
                    break;
                }
            }
        }
        // Anchors and anchored position are relative to the parent, so the frame first becomes a
        // sibling of the target. The copied values then describe the same rectangle, widened and
        // shifted by the target's settings.
        frame->SetParent(rect->transform().parent(), false);
        frame->SetAnchorMin(rect->anchorMin());
        frame->SetAnchorMax(rect->anchorMax());
        frame->SetPivot(rect->pivot());
        frame->SetAnchoredPosition(rect->anchoredPosition() + target.HighlightRelativePos);
        frame->SetSizeDelta(rect->sizeDelta() + target.HighlightAddedSize);
        co_await eng::NextFrame{};
        // Either object may have been destroyed during the frame just waited.
        if (!frame || !rect) co_return;
        if (TutorialCanvas) {
            // Passing true keeps the place on screen while the frame moves to the tutorial canvas,
            // where sibling index 1 draws it just above the first child.
            frame->SetParent(&TutorialCanvas->transform(), true);
            frame->transform().SetSiblingIndex(1);
        }
        // Each frame presses the button it frames, not whichever was framed last.
        eng::Ref<eng::Button> framed = rect->GetComponent<eng::Button>();
        _targetButton = framed;
        if (eng::Button* own = frame->GetComponent<eng::Button>()) {
            // The frame's button may still carry a listener from earlier use, and a second one
            // would press two targets at once.
            own->onClick.RemoveAllListeners();
            const bool pressable = framed && target.Interactable;
            own->SetEnabled(pressable);
            if (pressable) own->onClick.AddListener([framed] {
                if (framed) framed->onClick.Invoke();
            });
        }
        reference = rect;
    } else {
        eng::RectTransform* canvasRect = targetCanvas ? eng::RectTransform::Of(targetCanvas->gameObject()) : nullptr;
        if (!_mainCamera) _mainCamera = eng::Camera::main();
        if (!canvasRect || !_mainCamera) {
            eng::Log::Warning("Tutorial: the world target '" + target.HighlightTarget->name + "' of step " +
                              std::to_string(_currentState) + " on '" + gameObject().name +
                              "' cannot be placed without a target canvas and a main camera; its frame is hidden. "
                              "Give the step a TargetCanvas.");
            frame->gameObject().SetActive(false);
            co_return;
        }
        const eng::Vector2 size = canvasRect->rect().size();
        const eng::Vector3 view = _mainCamera->WorldToViewportPoint(target.HighlightTarget->transform().position());
        // Viewport coordinates run from 0 to 1 from the lower left, while local positions here
        // start at the canvas centre. With a canvas 1000 wide, 0.75 gives 750 - 500 = 250 before
        // the offset is added.
        frame->transform().SetLocalPosition({view.x * size.x - size.x / 2.0f + target.HighlightRelativePos.x,
                                             view.y * size.y - size.y / 2.0f + target.HighlightRelativePos.y, 0.0f});
        frame->SetSizeDelta(frame->sizeDelta() + target.HighlightAddedSize);
        // There is no target rectangle to copy from, so the pointer takes its anchors and pivot
        // from the frame.
        reference = frame;
    }

    if (target.UsePointer) {
        PlacePointer(target, *frame, *reference);
    } else {
        HidePointers();
    }
}

// Uses the next pointer in the list; once the list is used up, further targets get none. An empty
// entry still uses up its turn.
void Tutorial::PlacePointer(const TutorialTarget& target, eng::RectTransform& frame,
                            const eng::RectTransform& reference) {
    if (_pointerIndex < 0 || static_cast<size_t>(_pointerIndex) >= PointerList.size()) return;
    eng::Ref<eng::RectTransform> pointer = PointerList[static_cast<size_t>(_pointerIndex)];
    ++_pointerIndex;
    if (!pointer) return;
    pointer->gameObject().SetActive(true);
    // The anchored position is measured from anchors and pivot, so these are copied along with it
    // and the offset is added to the frame's position.
    pointer->SetAnchorMin(reference.anchorMin());
    pointer->SetAnchorMax(reference.anchorMax());
    pointer->SetPivot(reference.pivot());
    pointer->SetAnchoredPosition(frame.anchoredPosition() + target.PointerRelativePos);
    pointer->transform().SetLocalEulerAngles(PointerRotation(target.PointerDir));
}

// The method names matter as well as the fields: Interact schedules ShowState by the name listed
// here, so the two have to stay the same.
void Tutorial::Reflect(eng::TypeBuilder<Tutorial>& b) {
    b.Field("TutorialId", &Tutorial::TutorialId)
        .Field("ZoneIdRequirement", &Tutorial::ZoneIdRequirement)
        .Field("StageIdRequirement", &Tutorial::StageIdRequirement)
        .Field("StoryRequirement", &Tutorial::StoryRequirement)
        .Field("ExactStoryRequired", &Tutorial::ExactStoryRequired)
        .Field("SaveSeenState", &Tutorial::SaveSeenState)
        .Field("ShowAtNight", &Tutorial::ShowAtNight)
        .Field("AutoAdvanceDelay", &Tutorial::AutoAdvanceDelay)
        .Field("HighlighterOverrideShape", &Tutorial::HighlighterOverrideShape)
        .Field("HighlighterList", &Tutorial::HighlighterList)
        .Field("PointerList", &Tutorial::PointerList)
        .Field("PrefabToSpawn", &Tutorial::PrefabToSpawn)
        .Field("TutorialCanvas", &Tutorial::TutorialCanvas)
        .Field("OnTutorialStart", &Tutorial::OnTutorialStart)
        .Field("OnTutorialEnd", &Tutorial::OnTutorialEnd)
        .Field("DescriptionGroup", &Tutorial::DescriptionGroup)
        .Field("CharacterDialogue", &Tutorial::CharacterDialogue)
        .Field("CharacterImage", &Tutorial::CharacterImage)
        .Field("DescriptionWithCharacter", &Tutorial::DescriptionWithCharacter)
        .Field("DescriptionWithoutCharacter", &Tutorial::DescriptionWithoutCharacter)
        .Field("NextButton", &Tutorial::NextButton)
        .Field("DarkenScreen", &Tutorial::DarkenScreen)
        .Field("TutorialStates", &Tutorial::TutorialStates)
        .Field("TranslationBahasaList", &Tutorial::TranslationBahasaList)
        .Method("StartTutorial", &Tutorial::StartTutorial)
        .Method("Interact", &Tutorial::Interact)
        .Method("StopTutorial", &Tutorial::StopTutorial)
        .Method("DarkScreen", &Tutorial::DarkScreen)
        .Method("ChangeBlockRaycastState", &Tutorial::ChangeBlockRaycastState)
        .Method("ShowState", &Tutorial::ShowState);
}

ENG_REGISTER(Tutorial, eng::Behaviour)

}  // namespace game
