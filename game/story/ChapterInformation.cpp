/*
 * Drives the title card with timed coroutines whose handle is kept in _routine; ShowChapterInfo
 * and HideInfo each stop the stored one before starting their own. Show fades the loading panel
 * in, switches the card on behind it, fades the panel out and only then lets the card take taps.
 * Hide waits one fade before clearing the card and its labels. Unset references are skipped, so a
 * card can lack any of its parts.
 */
#include "game/story/ChapterInformation.h"

#include "engine/core/GameObject.h"
#include "game/story/StoryTracker.h"

namespace game::DialogueEngine {

namespace {

constexpr float kPanelFade = 0.6f;

template <class G>
void SetShown(const eng::Ref<G>& graphic, bool shown) {
    if (graphic) graphic->gameObject().SetActive(shown);
}

void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (!label) return;
    label->SetText(text);
    label->gameObject().SetActive(true);
}

void SetAcceptsTaps(const eng::Ref<eng::Image>& image, bool accepts) {
    if (image) image->raycastTarget = accepts;
}

}  // namespace

// Enabling starts from a blank card, whatever was left active in the scene.
void ChapterInformation::OnEnable() {
    SetShown(Background, false);
    HideLabels();
    SetShown(LoadingPanel, false);
}

void ChapterInformation::ShowChapterInfo(const std::string& chapter, const std::string& chapterName, bool finish) {
    StopRunning();
    _routine = StartRoutine(Show(chapter, chapterName, finish));
}

// Listeners are told before the fade starts, so they run while the card is still on screen.
void ChapterInformation::HideInfo() {
    OnChapterInfoDeactivate.Invoke();
    StopRunning();
    _routine = StartRoutine(Hide());
}

void ChapterInformation::StopRunning() {
    if (_routine) StopRoutine(_routine);
    _routine.reset();
}

void ChapterInformation::HideLabels() {
    SetShown(ChapterNumberStartText, false);
    SetShown(ChapterNameStartText, false);
    SetShown(ChapterNumberEndText, false);
    SetShown(ChapterNameEndText, false);
    SetShown(EndText, false);
}

void ChapterInformation::ShowVariant(const std::string& chapter, const std::string& chapterName, bool finish) {
    if (finish) {
        SetLabel(ChapterNumberEndText, chapter);
        SetLabel(ChapterNameEndText, chapterName);
        SetShown(EndText, true);
    } else {
        SetLabel(ChapterNumberStartText, chapter);
        SetLabel(ChapterNameStartText, chapterName);
    }
}

void ChapterInformation::FadePanelIn() {
    if (!LoadingPanel) return;
    // The zero-length fade makes the panel transparent before it is activated; otherwise it could
    // appear at its previous alpha before fading in.
    LoadingPanel->CrossFadeAlpha(0.0f, 0.0f, true);
    LoadingPanel->gameObject().SetActive(true);
    LoadingPanel->CrossFadeAlpha(1.0f, kPanelFade, true);
}

// The strings are taken by value because the coroutine resumes after the caller's own strings may
// be gone.
eng::Routine ChapterInformation::Show(std::string chapter, std::string chapterName, bool finish) {
    FadePanelIn();
    // The panel needs 0.6 s to become opaque and then covers the screen for another second, so the
    // card is switched on unseen.
    co_await eng::WaitForSeconds{1.6f};
    SetShown(Background, true);
    SetAcceptsTaps(Background, false);
    ShowVariant(chapter, chapterName, finish);
    if (LoadingPanel) LoadingPanel->CrossFadeAlpha(0.0f, kPanelFade, true);
    // This makes 2.1 s: the panel is faded out after 0.6 s, and the card then stands for 1.5 s
    // before it accepts a tap.
    co_await eng::WaitForSeconds{1.5f + kPanelFade};
    SetShown(LoadingPanel, false);
    SetAcceptsTaps(Background, true);
    // Dropping the handle makes IsRunning false once the card is ready for a tap.
    _routine.reset();
}

eng::Routine ChapterInformation::Hide() {
    // A show cut short leaves the panel up; it clears with the card instead of staying over
    // the rest of the dialogue.
    const bool panelUp = LoadingPanel && LoadingPanel->gameObject().activeSelf();
    if (panelUp) LoadingPanel->CrossFadeAlpha(0.0f, kPanelFade, true);
    co_await eng::WaitForSeconds{kPanelFade};
    SetShown(Background, false);
    SetAcceptsTaps(Background, false);
    HideLabels();
    if (panelUp) SetShown(LoadingPanel, false);
}

eng::Routine ChapterInformation::ShowHide(bool setActive, bool finish) {
    FadePanelIn();
    co_await eng::WaitForSeconds{1.6f};
    if (setActive) {
        SetShown(Background, true);
        SetAcceptsTaps(Background, false);
        const StoryTracker* tracker = StoryTracker::TryGetInstance();
        const int number = tracker ? tracker->GetChapterNumber() : 0;
        // Zero or less, including the 0 used when there is no tracker, reads "Chapter Prologue"; 3
        // reads "Chapter 3".
        const std::string chapter = number <= 0 ? "Chapter Prologue" : "Chapter " + std::to_string(number);
        const std::string name = tracker ? tracker->GetChapterName().value_or("") : "";
        ShowVariant(chapter, name, finish);
    } else {
        HideLabels();
    }
    if (LoadingPanel) LoadingPanel->CrossFadeAlpha(0.0f, kPanelFade, true);
    // 2.1 s when a card was put up, 0.6 s when only the panel has to fade.
    co_await eng::WaitForSeconds{setActive ? 1.5f + kPanelFade : kPanelFade};
    SetShown(LoadingPanel, false);
    SetAcceptsTaps(Background, setActive);
    _routine.reset();
}

void ChapterInformation::Reflect(eng::TypeBuilder<ChapterInformation>& b) {
    b.Field("Background", &ChapterInformation::Background)
        .Field("ChapterNumberStartText", &ChapterInformation::ChapterNumberStartText)
        .Field("ChapterNameStartText", &ChapterInformation::ChapterNameStartText)
        .Field("ChapterNumberEndText", &ChapterInformation::ChapterNumberEndText)
        .Field("ChapterNameEndText", &ChapterInformation::ChapterNameEndText)
        .Field("EndText", &ChapterInformation::EndText)
        .Field("LoadingPanel", &ChapterInformation::LoadingPanel)
        .Field("OnChapterInfoActivate", &ChapterInformation::OnChapterInfoActivate)
        .Field("OnChapterInfoDeactivate", &ChapterInformation::OnChapterInfoDeactivate)
        .Method("HideInfo", &ChapterInformation::HideInfo);
}

ENG_REGISTER(ChapterInformation, eng::Behaviour)

}  // namespace game::DialogueEngine
