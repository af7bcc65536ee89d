#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/story/TutorialDialogPosition.h"
#include "game/story/TutorialState.h"

namespace game {

// A guided sequence laid over the screen. Each step shows a description, may darken the
// screen, frames its targets with highlight frames and pointers, and waits for the next
// button, a tap on a framed button, or its timer. Leaving the last step finishes the
// tutorial once: it reports "Tutorial <id>" and remembers the id as seen.
class Tutorial : public eng::Behaviour {
public:
    int TutorialId = 0;
    int ZoneIdRequirement = -1;  // negative: a level tutorial runs anywhere
    int StageIdRequirement = -1;
    int StoryRequirement = 0;
    bool ExactStoryRequired = true;  // else the progression need only reach it
    bool SaveSeenState = true;
    bool ShowAtNight = false;  // a level tutorial runs in the night variant only, or the day only
    float AutoAdvanceDelay = 1.0f;
    eng::AssetRef<eng::Sprite> HighlighterOverrideShape;
    std::vector<eng::Ref<eng::RectTransform>> HighlighterList;  // each with an Image and a Button
    std::vector<eng::Ref<eng::RectTransform>> PointerList;
    eng::Ref<eng::GameObject> PrefabToSpawn;
    eng::Ref<eng::Canvas> TutorialCanvas;
    eng::EventList<> OnTutorialStart;
    eng::EventList<> OnTutorialEnd;  // the scene closes the overlay through it
    eng::Ref<eng::VerticalLayoutGroup> DescriptionGroup;
    eng::Ref<eng::GameObject> CharacterDialogue;
    eng::Ref<eng::Image> CharacterImage;
    eng::Ref<eng::Text> DescriptionWithCharacter;
    eng::Ref<eng::Text> DescriptionWithoutCharacter;
    eng::Ref<eng::Button> NextButton;  // its object is also the full-screen tap blocker
    eng::Ref<eng::Image> DarkenScreen;
    std::vector<TutorialState> TutorialStates;
    // Indonesian texts of the portrait steps, by step index.
    std::vector<std::string> TranslationBahasaList;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void StartTutorial();
    // Leaves the current step and shows the next; leaving the last one finishes.
    void Interact();
    // Finishes a tutorial standing on its last step, without leaving the step.
    void StopTutorial();
    void DarkScreen(bool dark);
    void ChangeBlockRaycastState(bool block);

    int CurrentState() const { return _currentState; }
    bool IsActive() const { return _isActive; }
    bool IsFinished() const { return _finished; }
    eng::GameObject* SpawnedObject() const { return _spawnedObject.get(); }

    static std::string ObjectiveId(int tutorialId);
    static void Reflect(eng::TypeBuilder<Tutorial>& b);

private:
    // The timed call that shows the current step once its delay has run.
    void ShowState();
    // leaving: the last step was left, so the run ends.
    void Finish(bool leaving);
    void HidePointers();
    void PopDescription();
    eng::Routine Highlight(TutorialTarget target, eng::Ref<eng::Canvas> targetCanvas);
    void PlacePointer(const TutorialTarget& target, eng::RectTransform& frame, const eng::RectTransform& reference);

    float _autoAdvanceTimer = 0.0f;
    int _highlightIndex = 0;
    int _pointerIndex = 0;
    eng::Ref<eng::GameObject> _spawnedObject;
    int _currentState = -1;
    eng::Ref<eng::CanvasScaler> _tutorialCanvasScaler;
    eng::Ref<eng::CanvasScaler> _targetCanvasScaler;
    eng::Ref<eng::Button> _targetButton;
    TutorialDialogPosition _lastDialogPosition = TutorialDialogPosition::Top;
    eng::Ref<eng::Sprite> _lastDialogueSprite;
    bool _autoAdvance = false;
    eng::Ref<eng::Camera> _mainCamera;
    bool _isActive = false;
    // Set by the one finish of a run; a later Next, Stop or Interact finishes nothing.
    bool _finished = false;
};

}  // namespace game
