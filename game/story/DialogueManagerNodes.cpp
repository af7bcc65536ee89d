// The node loop, the typewriter and the advance tap of DialogueManager.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TimerSlack.h"
#include "engine/platform/Localization.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/AudioManager.h"
#include "game/story/DialogueCell.h"
#include "game/story/DialogueCommand.h"
#include "game/story/DialogueManager.h"
#include "game/story/VideoHandler.h"

namespace game::DialogueEngine {
namespace {

// Each fade length is shared by a CrossFadeAlpha call and the Hold that waits for it. Changing one
// use without the other would hide an object mid-fade or leave a pause after it.
constexpr float kBlackFade = 0.6f;
constexpr float kPortraitFade = 0.2f;
constexpr float kBlackLayerFade = 0.2f;
constexpr std::string_view kBlip = "Text Blip";

// An unset label is passed over, so callers needn't test each piece of the interface.
void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetActive(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

// Bytes of the UTF-8 character starting with this byte (1 for anything malformed).
size_t CharacterBytes(unsigned char lead) {
    // 0xF0 to 0xF7 give 4, 0xE0 to 0xEF give 3 and 0xC0 to 0xDF give 2. For 0xFF the first test
    // fails and the second returns 1, as do continuation bytes such as 0x80, so the typewriter
    // always moves forward.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Repeated spaces yield empty words: "a  b" gives "a", "" and "b". AnimateText adds a space after
// each word but the last, so the original spacing comes back. Empty text gives one empty word.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        const size_t space = text.find(' ', start);
        if (space == std::string::npos) {
            words.push_back(text.substr(start));
            return words;
        }
        words.push_back(text.substr(start, space - start));
        start = space + 1;
    }
}

}  // namespace

bool DialogueManager::Indonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

std::string DialogueManager::CurrentText() const { return std::string(Cell(Indonesian() ? 13 : 12)); }

// Waits frame by frame; a time no greater than the slack returns without giving up a frame. With
// tapEnds a tap cuts it short, including a tap made earlier in the same row, since _callNext stays
// set until the node loop clears it.
eng::Routine DialogueManager::Hold(float seconds, bool tapEnds) {
    float remaining = seconds;
    while (remaining > eng::kTimerSlack && !(tapEnds && _callNext)) {
        co_await eng::NextFrame{};
        remaining -= eng::Time::deltaTime();
    }
}

void DialogueManager::StopBlip(bool fadeOut, float fadeTime) {
    // StopAudio isn't told which sound to stop, so the flag limits the call to times when a blip
    // was started here. It also makes repeated calls do nothing.
    if (!_playBlip) return;
    if (AudioManager* audio = AudioManager::TryGetInstance()) audio->StopAudio(fadeOut, fadeTime);
    _playBlip = false;
}

// Runs the whole dialogue: the opening behind a black screen, one pass per row, then the closing.
// In each row the command comes first, then cues and text, then a wait for the tap, then whatever
// must follow the text.
eng::Routine DialogueManager::BeginDialogue() {
    if (DebugMode) LoadDialogue("");
    if (!_dialogueData) co_return;
    // Remembers which run this is. The closing part suspends and calls out, and a counter that has
    // moved on tells it that another dialogue has started meanwhile.
    const int run = ++_dialogueRun;
    if (_dialogueCanvas) _dialogueCanvas->SetEnabled(true);
    _nextExist = false;
    _isActive = true;
    SetText(CharacterNameText, "");
    SetText(DialogueText, "");
    ShowBlackScreen();
    co_await Hold(1.2f, false);
    SetActive(Container, true);
    HideBlackScreenAfterFade();

    while (_dialogueData && _currentNode < NodeCount()) {
        SetActive(EnterSymbol, false);
        // A row without a command leaves _currentCommand at the previous row's value. This flag
        // keeps RunAfterText from acting on that old command with the new row's cells.
        const bool hasCommand = !Cell(0).empty();
        if (hasCommand) {
            _currentCommand = DialogueCommand::GetDialogueCommand(Cell(0));
            co_await RunCommandStep();
        }
        // "Next" lets this row's text start while effects are still running. The flag returns to
        // true at the end of the row, so the choice never carries over.
        if (Cell(6) == "Next") _waitEffect = false;
        PlayCuesAndText();
        // AnimateText and ShowChapterInfo raise this flag and CallNext lowers it. AnimateText must
        // therefore have run up to its first wait when StartRoutine returns. A row with neither
        // text nor chapter info goes straight on to the next.
        if (_pauseReadCSV) co_await eng::WaitWhile{[this] { return _pauseReadCSV; }};
        if (hasCommand && RunAfterText()) co_return;  // a chained dialogue has taken over
        // Clearing the tap here stops it from cutting short a hold in the next row.
        _callNext = false;
        _waitEffect = true;
        ++_currentNode;
    }

    // Closing.
    ShowBlackScreen();
    co_await Hold(1.0f, false);
    SetActive(Container, false);
    _nextExist = false;
    // Cleared before the report, so a dialogue loaded by it is the one left loaded.
    const std::string finished = _activeDialogue;
    _dialogueData.reset();
    _closingReport = true;
    Report(finished);
    _closingReport = false;
    if (_dialogueRun != run) co_return;  // started inside the report: it goes on as a chain
    _isActive = false;
    UnloadDialogue();
    if (BlackScreenImage) BlackScreenImage->CrossFadeAlpha(0.0f, kBlackFade, true);
    co_await Hold(kBlackFade, false);
    // A dialogue that began during the fade uses the same black screen, so this older run must not
    // switch it off.
    if (_dialogueRun != run) co_return;
    if (BlackScreenImage) BlackScreenImage->gameObject().SetActive(false);
}

// Handles the commands that need to wait, so that the row's text comes after them. The others only
// start something and go to StartCommand; for those, AnimateText does the waiting through the
// active ids.
eng::Routine DialogueManager::RunCommandStep() {
    switch (_currentCommand) {
        case Command::CharacterOut: {
            co_await Hold(GetDelay(_currentNode), true);
            DialogueCharacter* slot = OnStage(std::string(Cell(1)));
            if (slot) {
                if (eng::Image* image = slot->CharacterImage()) image->CrossFadeAlpha(0.0f, kPortraitFade, true);
                // The portrait has to be gone from view before the character is taken out,
                // otherwise it would vanish at once instead of fading.
                co_await Hold(kPortraitFade, false);
                DoCharacterOutCommand();
            }
            break;
        }
        case Command::LoadScreen: {
            co_await Hold(GetDelay(_currentNode), false);
            const float seconds = DialogueCell::Decimal(Cell(4), 1.2f);
            ShowBlackScreen();
            co_await Hold(seconds, false);
            HideBlackScreenAfterFade();
            break;
        }
        case Command::Wait: {
            const float seconds = DialogueCell::Decimal(Cell(4), 1.2f);
            if (Cell(1) == "Hide") SetActive(DialoguePanel, false);
            SetText(CharacterNameText, "");
            SetText(DialogueText, "");
            co_await Hold(seconds, false);
            SetActive(DialoguePanel, true);
            break;
        }
        case Command::AllOut: {
            co_await Hold(GetDelay(_currentNode), true);
            for (DialogueCharacter* slot : Slots()) {
                if (!slot->HasActiveCharacter()) continue;
                if (eng::Image* image = slot->CharacterImage()) image->CrossFadeAlpha(0.0f, kPortraitFade, true);
            }
            // One hold after all the fades have begun: three characters leave together in 0.2
            // seconds, not one after another in 0.6.
            co_await Hold(kPortraitFade, false);
            DoAllCharacterOutCommand();
            break;
        }
        case Command::BlackBackground: {
            DoBlackBackgroundCommand();
            if (Cell(1) == "Off") {
                co_await Hold(kBlackLayerFade, false);
                if (BlackBackgroundImage) BlackBackgroundImage->gameObject().SetActive(false);
            } else {
                if (BlackBackgroundImage) {
                    // The alpha is dropped to zero first so that the second call has something to
                    // fade from; a layer already opaque would otherwise appear at full strength.
                    BlackBackgroundImage->CrossFadeAlpha(0.0f, 0.0f, true);
                    BlackBackgroundImage->CrossFadeAlpha(1.0f, kBlackLayerFade, true);
                }
                co_await Hold(kBlackLayerFade, false);
            }
            break;
        }
        case Command::PlayBGM: {
            AudioManager* audio = AudioManager::TryGetInstance();
            if (audio && !Cell(1).empty()) {
                audio->LoadBackgroundMusic(Cell(1));
                audio->PlayBGM();
            }
            break;
        }
        case Command::StopBGM:
            if (AudioManager* audio = AudioManager::TryGetInstance()) {
                audio->StopBGM(DialogueCell::Decimal(Cell(1), 1.25f));
            }
            break;
        case Command::ShowChapterInfo: {
            // Holds the node loop on this row after the command has run, even if the row has no
            // text. A tap releases it through CallNext.
            _pauseReadCSV = true;
            const std::string name(Cell(Indonesian() ? 4 : 3));
            const bool finish = Cell(2).empty() || Cell(2) == "Y";
            if (ChapterInfo) ChapterInfo->ShowChapterInfo(std::string(Cell(1)), name, finish);
            break;
        }
        case Command::HideChapterInfo:
            if (ChapterInfo) ChapterInfo->HideInfo();
            break;
        case Command::NextDialogue:
        case Command::PlayVideo:
            break;  // after the text
        default:
            StartCommand();
            break;
    }
}

void DialogueManager::StartCommand() {
    switch (_currentCommand) {
        case Command::Shake: DoShakeCommand(); break;
        case Command::Highlight: DoHighlightCommand(); break;
        case Command::ChangeBackground: DoChangeBackgroundCommand(); break;
        case Command::RegisterCharacter: DoRegisterCommand(); break;
        case Command::SwitchCharacter: DoSwitchCharacterCommand(); break;
        case Command::CharacterIn: DoCharacterInCommand(); break;
        case Command::FadeIn: DoFadeCommand(true); break;
        case Command::FadeOut: DoFadeCommand(false); break;
        case Command::MoveBy: DoMoveByCommand(); break;
        case Command::MoveTo: DoMoveToCommand(); break;
        case Command::Punch: DoPunchPositionCommand(); break;
        case Command::ReturnToInitialPosition: DoReturnPositionCommmand(); break;
        case Command::ColorTo: DoColorToCommand(); break;
        case Command::MaskCharacter: DoMaskCommand(); break;
        case Command::FlipCharacter: DoFlipCommand(); break;
        case Command::IllustrationModeIn: DoIllustrationModeCommand(true); break;
        case Command::IllustrationModeOut: DoIllustrationModeCommand(false); break;
        case Command::ChangeCharacterState: DoChangeCharacterStateCommand(); break;
        case Command::ChangeName: DoChangeCharacterName(); break;
        case Command::ChangePosition: DoChangeCharacterPosition(); break;
        default: break;  // the node loop's own commands
    }
}

// Columns 7 to 10 each hold an optional sound cue. Any cue in the row replaces the typing blip,
// and illustration mode has no blip at all. Without text no animation starts, so the row doesn't
// wait for a tap on that account.
void DialogueManager::PlayCuesAndText() {
    AudioManager* audio = AudioManager::TryGetInstance();
    bool cuePlayed = false;
    for (int column = 7; column <= 10; ++column) {
        const std::string_view cue = Cell(column);
        if (cue.empty()) continue;
        cuePlayed = true;
        if (audio) audio->PlaySound(cue, AudioBundleName);
    }
    const std::string text = CurrentText();
    if (text.empty()) return;
    if (audio && !cuePlayed && !_illustrationMode) {
        audio->PlaySound(kBlip);
        _playBlip = true;
    }
    _textAnimate = StartRoutine(AnimateText(text));
}

// Returns true only when another dialogue has been started; BeginDialogue then leaves without its
// closing steps. A video returns false, so the loop carries on without waiting for it.
bool DialogueManager::RunAfterText() {
    if (_currentCommand == Command::NextDialogue && !Cell(1).empty()) {
        const std::string next(Cell(1));
        // A chain to a missing script ends the dialogue as if none were named.
        if (!DebugMode && !FindScript(next)) {
            eng::Log::Warning("DialogueManager: \"" + _activeDialogue + "\" chains to \"" + next +
                              "\", which bundle \"" + DialogueBundleName +
                              "\" does not hold; the dialogue closes instead. Add the script or fix the name.");
            return false;
        }
        // The flag is up during this report and down during the closing one, which tells a chain
        // from an ending. The report comes before LoadDialogue so that it goes out under the name
        // of the dialogue just finished.
        _nextExist = true;
        Report(_activeDialogue);
        LoadDialogue(next);
        Interact();
        return true;
    }
    if (_currentCommand == Command::PlayVideo && !Cell(1).empty()) {
        std::string name(Cell(1));
        // The language is part of the clip's name: "Intro" becomes "Intro id". If no video has
        // that exact name, nothing plays and the dialogue goes on.
        if (Indonesian()) name += " id";
        VideoHandler* video = VideoHandler::TryGetInstance();
        if (video && video->HasVideo(name)) video->PlayStreamingClip(name, 0.0f, false, "");
    }
    return false;
}

// Fades the text in as a whole in illustration mode and types it letter by letter otherwise. The
// text is taken by value because the routine outlives the caller's string. _pauseReadCSV is still
// up at the end, so the row stays until a tap.
eng::Routine DialogueManager::AnimateText(std::string text) {
    _animateText = true;
    _pauseReadCSV = true;
    if (_illustrationMode) {
        StopBlip(true, 0.1f);
        if (IllustrationText) {
            IllustrationText->CrossFadeAlpha(0.0f, 0.0f, true);
            IllustrationText->CrossFadeAlpha(1.0f, _illustrationTextSpeed, false);
            IllustrationText->SetText(text);
        }
        co_await Hold(_illustrationTextSpeed, false);
    } else {
        SetText(DialogueText, "");
        if (_waitEffect) {
            bool stoppedBlip = false;
            // Waits until the effects have taken their ids off the list. The blip, already started
            // by PlayCuesAndText, is silenced meanwhile and started again for the typing.
            while (!_activeTweenIds.empty()) {
                if (_playBlip) {
                    StopBlip(false, 0.0f);
                    stoppedBlip = true;
                }
                co_await eng::NextFrame{};
            }
            if (stoppedBlip) {
                if (AudioManager* audio = AudioManager::TryGetInstance()) audio->PlaySound(kBlip);
                _playBlip = true;
            }
        }
        const std::vector<std::string> words = SplitWords(text);
        for (size_t w = 0; w < words.size(); ++w) {
            std::string word = words[w];
            if (word == "<I>" || word == "</I>") continue;
            if (w + 1 < words.size()) word += ' ';
            // What is already on the label is the base for this word; each step rewrites the label
            // as that base plus a longer piece of the word.
            const std::string prefix = DialogueText ? DialogueText->text() : std::string();
            size_t j = 0;
            while (j < word.size()) {
                const size_t left = word.size() - j;
                // A listed tag is stepped over without a pause and shows up together with the next
                // letter. If "<b>" is in the list, "<b>Hi" goes from "<b>H" to "<b>Hi" in two
                // steps.
                if (left >= 3 && std::find(_formatList.begin(), _formatList.end(), word.substr(j, 3)) !=
                                     _formatList.end()) {
                    j += 3;
                    continue;
                }
                // Skips exactly four bytes, the length of a closing tag with a one-letter name
                // such as "</b>".
                if (left >= 4 && word.compare(j, 2, "</") == 0) {
                    j += 4;
                    continue;
                }
                // One character per step, never half of a multi-byte one.
                const size_t step = std::min(CharacterBytes(static_cast<unsigned char>(word[j])), left);
                SetText(DialogueText, prefix + word.substr(0, j + step));
                co_await Hold(DialogueSecPerLetter, false);
                j += step;
            }
        }
        // Sets the complete text once more, because the "<I>" words and a tag at the very end were
        // passed over while typing.
        SetText(DialogueText, text);
    }
    // A tap that stops the routine keeps these lines from running, so CutTextAnim does the same
    // clean-up itself. A change here is needed there too.
    _textAnimate.reset();
    _animateText = false;
    StopBlip(true, 0.1f);
    if (!_illustrationMode) SetActive(EnterSymbol, true);
}

// A tap while text is appearing only finishes that text and leaves _pauseReadCSV up; the next tap
// completes the effects and lets the node loop go on.
void DialogueManager::CallNext() {
    _callNext = true;
    if (_animateText) {
        CutTextAnim();
        return;
    }
    SkipEffect();
    _pauseReadCSV = false;
}

void DialogueManager::CutTextAnim() {
    StopRoutine(_textAnimate);
    // Effects are completed too, because the routine just stopped may still have been waiting for
    // them before its first letter.
    SkipEffect();
    _animateText = false;
    _textAnimate.reset();
    StopBlip(true, 0.1f);
    if (!_illustrationMode) {
        SetActive(EnterSymbol, true);
        // Read again from the row, since the routine's own copy is gone. The node loop is still
        // paused on the same row, so this is the text that was being typed.
        SetText(DialogueText, CurrentText());
    } else if (IllustrationText) {
        // The illustration label already holds its full text, so finishing means jumping to full
        // opacity.
        IllustrationText->CrossFadeAlpha(1.0f, 0.0f, true);
    }
}

}  // namespace game::DialogueEngine
