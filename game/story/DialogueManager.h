#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CSVReader.h"
#include "game/core/PersistentSingleton.h"
#include "game/story/ChapterInformation.h"
#include "game/story/Command.h"
#include "game/story/DialogueCharacter.h"
#include "game/story/DialogueCharacterPattern.h"

namespace game::DialogueEngine {

// Plays the story's cutscene dialogues full screen: loads a script (a CSV text in the
// dialogue bundle) and the bundles it needs, opens the screen behind a black fade, runs
// the script node by node (commands, sound cues, typed text) waiting for the player's
// taps, and on closing reports the dialogue's name to the story tracker. A script can
// chain to the next one. Other screens hold their input while IsActive or
// ChapterInfoActive is true.
//
// The class is split by concern: DialogueManager.cpp (loading, opening, closing),
// DialogueManagerNodes.cpp (node loop, typewriter, taps), DialogueManagerPortraits.cpp
// (portrait commands) and DialogueManagerEffects.cpp (stage effects and backgrounds).
class DialogueManager : public PersistentSingleton<DialogueManager> {
public:
    // Developer setting: every dialogue plays DebugDialogueCSV.
    bool DebugMode = false;
    eng::AssetRef<eng::TextAsset> DebugDialogueCSV;
    std::string DialogueBundleName;        // the scripts, one text asset per dialogue name
    std::string CharacterAtlasBundleName;  // the portraits' sprite atlases
    std::string BackgroundBundleName;      // the sprites "Illustration - <name>"
    std::string AudioBundleName;           // the sound cues
    eng::Ref<DialogueCharacter> LeftCharacter;
    eng::Ref<DialogueCharacter> MidCharacter;
    eng::Ref<DialogueCharacter> RightCharacter;
    eng::Ease MovementEaseType = eng::Ease::OutExpo;
    eng::Ref<eng::GameObject> Container;  // root of the dialogue screen
    eng::Ref<eng::Image> BackgroundImage;
    eng::Ref<eng::Image> BlackBackgroundImage;  // the layer of "Black"
    eng::Ref<eng::Image> BlackScreenImage;      // opening, closing and "Load"
    eng::Ref<eng::GameObject> EnterSymbol;      // shown once a line is complete
    eng::Ref<eng::GameObject> DialoguePanel;
    eng::Ref<eng::Text> CharacterNameText;
    eng::Ref<eng::Text> DialogueText;
    eng::Ref<eng::Text> IllustrationText;
    float DialogueSecPerLetter = 0.0125f;
    eng::Ref<ChapterInformation> ChapterInfo;
    eng::AssetRef<eng::TextAsset> CharacterLookupCSV;

    void Awake() override;
    void Update() override;

    // A dialogue is running (from its start until the closing has held black for 1 s).
    bool IsActive() const { return _isActive; }
    // For screens tested without a dialogue: marks one as running.
    void SetIsActive(bool active) { _isActive = active; }
    // A chained dialogue is being started.
    bool NextExist() const { return _nextExist; }
    // The chapter title card is up; set only through ActivateChapterInfo (bound in scenes).
    bool ChapterInfoActive() const { return _chapterInfoActive; }
    void ActivateChapterInfo(bool active) { _chapterInfoActive = active; }

    // False for an empty name. With assignIfExist the dialogue is loaded, and the answer
    // is whether its script was found; without, any other name answers true.
    virtual bool HasDialogue(const std::string& dialogueName, bool assignIfExist);
    // False, with a warning and nothing left loaded, when the bundle lacks the script.
    bool LoadDialogue(const std::string& dialogueName);
    // Starts the loaded dialogue, or acts as the advance tap while one runs.
    virtual void Interact();
    // The player's advance tap: completes the line being typed, else goes on.
    void CallNext();
    eng::Routine BeginDialogue();
    void UnloadDialogue();
    void LoadCharacterPattern();

    std::optional<std::string> GetCommand(int node) const;
    float GetDelay(int node) const;
    std::optional<std::string> GetDialogueText(int node) const;
    bool IsParamNull(int node, int column) const;
    bool NodeHasText(int node) const;
    // "Window", "Bg", "Screen" or the display name of a portrait on stage; null otherwise.
    eng::GameObject* ResolveTarget(std::string_view targetName) const;

    void SkipEffect();
    void CutTextAnim();
    eng::Routine AnimateText(std::string text);
    void LoadScreen();

    // Portrait commands of the current node.
    void DoRegisterCommand();
    void DoCharacterInCommand();
    void DoSwitchCharacterCommand();
    void DoCharacterOutCommand();
    void DoAllCharacterOutCommand();
    void DoChangeCharacterStateCommand();
    void DoChangeCharacterName();
    void DoHighlightCommand();
    void DoMaskCommand();
    void DoFlipCommand();
    void SkipCharacterEffect(DialogueCharacter& character);
    void CharacterOut(DialogueCharacter& charaDialogue);
    void FlipCharacter(eng::Transform& rect);

    // Stage effects. Each returns the effect id it appended to the active list.
    int MoveBy(eng::Transform& target, const eng::Vector3& addPos, eng::Ease easeType, float duration, float delay);
    int MoveTo(eng::Transform& target, const eng::Vector3& targetPos, eng::Ease easeType, float duration,
               float delay);
    // Home is the parent's origin. With no duration and no delay it is there at once (no id: 0).
    int ReturnToInitialPosition(eng::Transform& target, eng::Ease easeType, float duration, float delay);
    int PunchPositionX(eng::Transform& target, float magnitude, float duration, float delay);
    int PunchPositionY(eng::Transform& target, float magnitude, float duration, float delay);
    // None (no tween, no id) when the target has no UI image.
    std::optional<int> ColorTo(eng::GameObject& target, const eng::Color& targetColor, float duration,
                               bool ignoreTimeScale, float delay);
    void SkipShake();
    void OnCompleteTween(int tweenId);
    void ChangePosition(eng::Transform& target, const eng::Vector3& position);
    void ReturnColor(eng::Image& image);
    void ChangeColor(eng::Image& image, const eng::Color& color);

    void DoMoveByCommand();
    void DoMoveToCommand();
    void DoReturnPositionCommmand();
    void DoPunchPositionCommand();
    void DoColorToCommand();
    void DoFadeCommand(bool fadeIn);
    void DoShakeCommand();
    void DoChangeCharacterPosition();
    void DoChangeBackgroundCommand();
    void DoBlackBackgroundCommand();
    void DoIllustrationModeCommand(bool inMode);

    // State read by tests and tools.
    const std::vector<int>& ActiveTweenIds() const { return _activeTweenIds; }
    const std::map<std::string, eng::Ref<DialogueCharacter>>& ActiveCharacters() const {
        return _activeCharacterDictionary;
    }
    const std::map<std::string, std::vector<DialogueCharacterPattern>>& CharacterPatterns() const {
        return _dialogueCharacterPatternDict;
    }
    const std::map<std::string, eng::Ref<eng::SpriteAtlas>>& RegisteredCharacters() const {
        return _dialogueCharacterSpriteAtlasDict;
    }
    bool HasScript() const { return _dialogueData.has_value(); }
    // Nodes the loaded script plays (0 without one).
    int NodeCount() const;
    int CurrentNode() const { return _currentNode; }
    Command CurrentCommand() const { return _currentCommand; }
    const std::string& ActiveDialogue() const { return _activeDialogue; }
    bool IllustrationMode() const { return _illustrationMode; }
    float IllustrationTextSpeed() const { return _illustrationTextSpeed; }
    bool AnimatingText() const { return _animateText; }
    bool WaitingForTap() const { return _pauseReadCSV; }
    bool PlayingBlip() const { return _playBlip; }

    static void Reflect(eng::TypeBuilder<DialogueManager>& b);

private:
    // Loading and the black screen (DialogueManager.cpp).
    eng::TextAsset* FindScript(const std::string& dialogueName);
    void LoadBundles();
    void ShowBlackScreen();
    void HideBlackScreenAfterFade();
    eng::Routine LoadScreenRoutine();
    void Report(const std::string& objectiveId);

    // Node loop (DialogueManagerNodes.cpp).
    eng::Routine RunCommandStep();
    eng::Routine Hold(float seconds, bool tapEnds);
    void PlayCuesAndText();
    bool RunAfterText();
    void StartCommand();
    std::string_view Cell(int column) const;
    std::string_view NodeCell(int node, int column) const;
    std::string CurrentText() const;
    static bool Indonesian();
    void StopBlip(bool fadeOut, float fadeTime);
    void DeveloperKeys();

    // Portraits (DialogueManagerPortraits.cpp).
    DialogueCharacter* SlotByWord(std::string_view word) const;
    DialogueCharacter* OnStage(const std::string& displayName) const;
    void PutOnStage(const std::string& displayName, DialogueCharacter& slot);
    void EmptySlot(DialogueCharacter& slot);
    void BringIn(bool switching);
    std::vector<DialogueCharacter*> Slots() const;

    // Effects (DialogueManagerEffects.cpp).
    // Lists the effect until it completes.
    int Track(eng::Tween& tween);
    eng::Routine ShakeRoutine(float magnitude, float duration, float delay, int horizontal, int vertical,
                              std::vector<eng::GameObject*> targets);
    eng::Routine SingleShake(eng::GameObject* target, float magnitude, float duration, float delay, int horizontal,
                             int vertical);
    void RestoreShaken();
    bool IsRunningShake(int id) const;
    void SkipSingleShake();

    std::map<std::string, eng::Ref<DialogueCharacter>> _activeCharacterDictionary;
    std::map<std::string, std::vector<DialogueCharacterPattern>> _dialogueCharacterPatternDict;
    std::map<std::string, eng::Ref<eng::SpriteAtlas>> _dialogueCharacterSpriteAtlasDict;
    std::vector<std::string> _formatList;
    bool _animateText = false;
    bool _pauseReadCSV = false;
    eng::RoutineHandle _textAnimate;
    bool _waitEffect = true;
    std::vector<int> _activeTweenIds;
    // The running "Shake": its objects, their start positions and its effect id.
    std::vector<eng::Ref<eng::GameObject>> _shakenObjects;
    std::vector<eng::Vector3> _shakeStartPositions;
    int _shakeId = 0;
    eng::RoutineHandle _shakeRoutine;
    // The developer key's shake of one object.
    eng::Ref<eng::GameObject> _singleShakeObject;
    eng::Vector3 _singleShakeStart;
    int _singleShakeId = 0;
    eng::RoutineHandle _singleShakeRoutine;
    std::optional<CSVReader::Grid> _dialogueData;
    int _currentNode = 0;
    Command _currentCommand = Command::Shake;
    float _illustrationTextSpeed = 0.5f;
    bool _illustrationMode = false;
    bool _callNext = false;
    bool _nextExist = false;
    bool _isActive = false;
    bool _chapterInfoActive = false;
    std::string _activeDialogue;
    eng::Ref<eng::Canvas> _dialogueCanvas;
    bool _playBlip = false;
    eng::RoutineHandle _loadScreen;
    // The pending call that hides the black screen after its fade back.
    int _blackScreenHideId = 0;
    // Counts the starts of BeginDialogue, so the closing knows a dialogue started inside its report.
    int _dialogueRun = 0;
    bool _closingReport = false;
};

}  // namespace game::DialogueEngine
