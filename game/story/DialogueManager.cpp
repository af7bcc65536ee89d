/*
 * Loads a dialogue script with its bundles, reads its cells and fades the black screen in and out.
 * Interact either starts a dialogue or passes the tap on to the running one. LoadDialogue has to
 * succeed before there are nodes to play: it clears what the last script left and stores the new
 * grid, which the cell readers then address by node number. Showing and hiding the black screen
 * share one pending-call id, so a new fade in can cancel an old hide.
 */
#include "game/story/DialogueManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/tween/Tweening.h"
#include "game/core/AssetBundleHandler.h"
#include "game/story/DialogueCell.h"
#include "game/story/StoryTracker.h"

namespace game::DialogueEngine {
namespace {

// In seconds. The fades, the hold after a fade in and the delayed hide share it, so each next step
// is timed to the end of a fade.
constexpr float kBlackFade = 0.6f;

}  // namespace

void DialogueManager::Awake() {
    PersistentSingleton<DialogueManager>::Awake();
    _formatList = {"<I>", "<B>", "<U>"};
    _dialogueCanvas = GetComponent<eng::Canvas>();
}

void DialogueManager::Update() { DeveloperKeys(); }

bool DialogueManager::HasDialogue(const std::string& dialogueName, bool assignIfExist) {
    if (dialogueName.empty()) return false;
    if (!assignIfExist) return true;
    return LoadDialogue(dialogueName);
}

eng::TextAsset* DialogueManager::FindScript(const std::string& dialogueName) {
    if (DebugMode) return DebugDialogueCSV.get();
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    if (!handler || !handler->BundleContain(DialogueBundleName, dialogueName)) return nullptr;
    return handler->LoadFromBundle<eng::TextAsset>(DialogueBundleName, dialogueName);
}

// UnloadDialogue releases the same four bundles; a bundle added to one belongs in the other too.
void DialogueManager::LoadBundles() {
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    if (!handler) return;
    handler->LoadBundle(CharacterAtlasBundleName);
    handler->LoadBundle(BackgroundBundleName);
    handler->LoadBundle(DialogueBundleName);
    handler->LoadBundle(AudioBundleName);
}

bool DialogueManager::LoadDialogue(const std::string& dialogueName) {
    const bool wasActive = _isActive;
    // A chained dialogue reuses the bundles of the chain.
    if (!wasActive) LoadBundles();

    eng::TextAsset* script = FindScript(dialogueName);
    if (!script) {
        eng::Log::Warning("DialogueManager: no dialogue script \"" + dialogueName + "\" in bundle \"" +
                          (DebugMode ? std::string("DebugDialogueCSV") : DialogueBundleName) +
                          "\"; nothing is loaded. Add the script or fix the name.");
        // Only bundles loaded by this call are released; those of a running dialogue stay. Its
        // script is dropped in both cases, so NodeCount becomes 0.
        if (!wasActive) UnloadDialogue();
        _dialogueData.reset();
        _activeDialogue.clear();
        return false;
    }

    // The script is known to exist from here on, so the old state can go without leaving a failed
    // load half reset.
    _currentNode = 0;
    _animateText = false;
    _pauseReadCSV = false;
    _illustrationMode = false;
    _callNext = false;
    _dialogueCharacterSpriteAtlasDict.clear();
    DoAllCharacterOutCommand();
    LoadCharacterPattern();
    _dialogueData = CSVReader::SplitCsvGrid(script->text);
    _activeDialogue = dialogueName;
    return true;
}

void DialogueManager::Interact() {
    // Inside the closing report the finished dialogue still counts as active: a dialogue
    // started there is a chained one, not a tap.
    if (!_isActive || _nextExist || _closingReport) {
        StartRoutine(BeginDialogue());
    } else {
        CallNext();
    }
}

void DialogueManager::UnloadDialogue() {
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    if (!handler) return;
    handler->UnloadBundle(CharacterAtlasBundleName, true);
    handler->UnloadBundle(BackgroundBundleName, true);
    handler->UnloadBundle(DialogueBundleName, true);
    handler->UnloadBundle(AudioBundleName, true);
}

// Columns used are 0 character, 2 pattern, 3 rotation, 4 scale, 5 file name, 6 and 7 pivots. A
// blank character cell repeats the name above: after a row "Ana" with "Smile", a row with no name
// and "Sad" adds a second pattern to "Ana". Row order therefore matters.
void DialogueManager::LoadCharacterPattern() {
    _dialogueCharacterPatternDict.clear();
    if (!CharacterLookupCSV) return;
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(CharacterLookupCSV->text);
    const auto cell = [&grid](size_t row, size_t column) -> std::string_view {
        if (row >= grid.size() || column >= grid[row].size()) return {};
        return grid[row][column];
    };
    // Every text line after the header, the last one included (the grid's last row is
    // spare); an empty last line is skipped by its empty pattern.
    std::string character;
    // Adding 1 to row avoids size() - 1, which would wrap round for an empty grid.
    for (size_t row = 1; row + 1 < grid.size(); ++row) {
        const std::string_view pattern = cell(row, 2);
        if (pattern.empty()) continue;
        if (!cell(row, 0).empty()) character = std::string(cell(row, 0));
        _dialogueCharacterPatternDict[character].emplace_back(
            std::string(pattern), DialogueCell::Int(cell(row, 3), 0), DialogueCell::Decimal(cell(row, 4), 0.0f),
            std::string(cell(row, 5)), DialogueCell::Decimal(cell(row, 6), 0.5f),
            DialogueCell::Decimal(cell(row, 7), 0.5f));
    }
}

int DialogueManager::NodeCount() const {
    if (!_dialogueData) return 0;
    // Rows 1 .. the last text line; the grid's last row is spare.
    const int rows = static_cast<int>(_dialogueData->size());
    return rows > 2 ? rows - 2 : 0;
}

// Node n is grid row n + 1, as row 0 is the header: with five rows NodeCount is 3, and nodes 0 to
// 2 are rows 1 to 3. A bad index or a short row reads as an empty cell. Treat the view as valid
// only until the script is replaced.
std::string_view DialogueManager::NodeCell(int node, int column) const {
    if (!_dialogueData || node < 0 || node >= NodeCount() || column < 0) return {};
    const auto& row = (*_dialogueData)[static_cast<size_t>(node) + 1];
    if (static_cast<size_t>(column) >= row.size()) return {};
    return row[static_cast<size_t>(column)];
}

std::string_view DialogueManager::Cell(int column) const { return NodeCell(_currentNode, column); }

// No value means there is no such node, while an empty string means a node with a blank command
// cell; NodeCell alone cannot tell them apart.
std::optional<std::string> DialogueManager::GetCommand(int node) const {
    if (!_dialogueData || node < 0 || node >= NodeCount()) return std::nullopt;
    return std::string(NodeCell(node, 0));
}

float DialogueManager::GetDelay(int node) const { return DialogueCell::Decimal(NodeCell(node, 11), 0.0f); }

std::optional<std::string> DialogueManager::GetDialogueText(int node) const {
    if (!_dialogueData || node < 0 || node >= NodeCount()) return std::nullopt;
    return std::string(NodeCell(node, 12));
}

bool DialogueManager::IsParamNull(int node, int column) const { return NodeCell(node, column).empty(); }

// Column 13 is read for Indonesian and column 12 otherwise, so a node can have text in one
// language and none in the other.
bool DialogueManager::NodeHasText(int node) const { return !NodeCell(node, Indonesian() ? 13 : 12).empty(); }

// The three fixed words are tested first, so a portrait with one of them as its display name
// cannot be reached here.
eng::GameObject* DialogueManager::ResolveTarget(std::string_view targetName) const {
    if (targetName == "Window") return DialoguePanel.get();
    if (targetName == "Bg") return BackgroundImage ? &BackgroundImage->gameObject() : nullptr;
    if (targetName == "Screen") return Container.get();
    DialogueCharacter* slot = OnStage(std::string(targetName));
    return slot ? &slot->gameObject() : nullptr;
}

// A hide requested at 0 s is due at 0.6 s; if it were not killed, a show at 0.3 s would be
// switched off halfway through its fade. Alpha is set to 0 before activation so that the screen
// does not start out black.
void DialogueManager::ShowBlackScreen() {
    if (!BlackScreenImage) return;
    // The hide left over from an earlier fade back must not cut this one short.
    if (_blackScreenHideId != 0) eng::tween::Kill(_blackScreenHideId);
    _blackScreenHideId = 0;
    BlackScreenImage->CrossFadeAlpha(0.0f, 0.0f, true);
    BlackScreenImage->gameObject().SetActive(true);
    BlackScreenImage->CrossFadeAlpha(1.0f, kBlackFade, true);
}

void DialogueManager::HideBlackScreenAfterFade() {
    if (!BlackScreenImage) return;
    BlackScreenImage->CrossFadeAlpha(0.0f, kBlackFade, true);
    eng::GameObject* screen = &BlackScreenImage->gameObject();
    eng::Ref<eng::GameObject> ref(screen);
    eng::Ref<DialogueManager> self(this);
    // Both references are tested when the call fires, since either object may be gone by then. The
    // cleared id tells ShowBlackScreen that no hide is pending.
    _blackScreenHideId = eng::tween::DelayedCall(kBlackFade, [self, ref] {
                             if (self) self->_blackScreenHideId = 0;
                             if (ref) ref->SetActive(false);
                         })
                             .SetTarget(screen)
                             .id();
}

void DialogueManager::Report(const std::string& objectiveId) {
    if (StoryTracker* tracker = StoryTracker::TryGetInstance()) tracker->EvaluateObjective(objectiveId);
}

void DialogueManager::LoadScreen() {
    // An earlier run is stopped so that its fade back does not brighten the screen during the new
    // one.
    StopRoutine(_loadScreen);
    if (gameObject().activeInHierarchy()) _loadScreen = StartRoutine(LoadScreenRoutine());
}

eng::Routine DialogueManager::LoadScreenRoutine() {
    if (!BlackScreenImage) co_return;
    ShowBlackScreen();
    // Waits out the fade in. The image is tested again afterwards because it may be destroyed
    // while the routine is suspended.
    co_await Hold(kBlackFade, false);
    if (BlackScreenImage) BlackScreenImage->CrossFadeAlpha(0.0f, kBlackFade, true);
}

void DialogueManager::DeveloperKeys() {
    using eng::Input;
    using eng::KeyCode;
    if (Input::GetDeveloperKeyDown(KeyCode::S)) SkipEffect();
    if (Input::GetDeveloperKeyDown(KeyCode::M) && LeftCharacter) {
        MoveBy(LeftCharacter->transform(), eng::Vector3(250, 0, 0), eng::Ease::OutExpo, 1.0f, 0.0f);
    }
    if (Input::GetDeveloperKeyDown(KeyCode::O) && DialoguePanel) {
        // Ends the earlier shake before its handle is overwritten, as a lost handle could no
        // longer be used to stop it.
        SkipSingleShake();
        if (gameObject().activeInHierarchy()) {
            _singleShakeRoutine = StartRoutine(SingleShake(DialoguePanel.get(), 60.0f, 0.5f, 0.0f, 1, 1));
        }
    }
    if (Input::GetDeveloperKeyDown(KeyCode::P) && LeftCharacter) {
        PunchPositionX(LeftCharacter->transform(), 60.0f, 1.0f, 0.0f);
    }
    if (Input::GetDeveloperKeyDown(KeyCode::N)) CallNext();
    if (Input::GetDeveloperKeyDown(KeyCode::B)) StartRoutine(BeginDialogue());
    if (Input::GetDeveloperKeyDown(KeyCode::C) && BackgroundImage) {
        ColorTo(BackgroundImage->gameObject(), eng::Color::black(), 1.0f, true, 0.0f);
    }
}

// The strings are the registered names and are independent of the C++ names, so both need care
// when a member is renamed.
void DialogueManager::Reflect(eng::TypeBuilder<DialogueManager>& b) {
    b.Field("DebugMode", &DialogueManager::DebugMode)
        .Field("DebugDialogueCSV", &DialogueManager::DebugDialogueCSV)
        .Field("DialogueBundleName", &DialogueManager::DialogueBundleName)
        .Field("CharacterAtlasBundleName", &DialogueManager::CharacterAtlasBundleName)
        .Field("BackgroundBundleName", &DialogueManager::BackgroundBundleName)
        .Field("AudioBundleName", &DialogueManager::AudioBundleName)
        .Field("LeftCharacter", &DialogueManager::LeftCharacter)
        .Field("MidCharacter", &DialogueManager::MidCharacter)
        .Field("RightCharacter", &DialogueManager::RightCharacter)
        .Field("MovementEaseType", &DialogueManager::MovementEaseType)
        .Field("Container", &DialogueManager::Container)
        .Field("BackgroundImage", &DialogueManager::BackgroundImage)
        .Field("BlackBackgroundImage", &DialogueManager::BlackBackgroundImage)
        .Field("BlackScreenImage", &DialogueManager::BlackScreenImage)
        .Field("EnterSymbol", &DialogueManager::EnterSymbol)
        .Field("DialoguePanel", &DialogueManager::DialoguePanel)
        .Field("CharacterNameText", &DialogueManager::CharacterNameText)
        .Field("DialogueText", &DialogueManager::DialogueText)
        .Field("IllustrationText", &DialogueManager::IllustrationText)
        .Field("DialogueSecPerLetter", &DialogueManager::DialogueSecPerLetter)
        .Field("ChapterInfo", &DialogueManager::ChapterInfo)
        .Field("CharacterLookupCSV", &DialogueManager::CharacterLookupCSV)
        .Method("ActivateChapterInfo", &DialogueManager::ActivateChapterInfo)
        .Method("CallNext", &DialogueManager::CallNext)
        .Method("Interact", &DialogueManager::Interact)
        .Method("LoadScreen", &DialogueManager::LoadScreen);
}

ENG_REGISTER(DialogueManager, eng::Behaviour)

}  // namespace game::DialogueEngine
