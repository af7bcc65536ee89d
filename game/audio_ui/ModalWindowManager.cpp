/*
 * Opens message windows on top of each other and keeps two parallel lists in step: the windows and
 * their blackout flags. Message calls OpenWindow, which hides the current top, pushes the new flag
 * and spawns a window; that window's ShowMessage then registers itself through
 * AddActiveModalWindow. When a window has finished closing it calls RemoveModalWindow, which takes
 * out both entries and lets ShowLastWindow reopen the one below. LateUpdate clears out destroyed
 * windows and then handles the back key.
 */
#include "game/audio_ui/ModalWindowManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/pool/Pool.h"
#include "game/story/DialogueManager.h"
#include "game/story/VideoHandler.h"

namespace game {

void ModalWindowManager::Message(const std::string& title, const std::string& description, Action yesEvent,
                                 Action noEvent, Action cancelEvent, ModalWindowType showType, bool blackout,
                                 eng::Sprite* icon, int amount, eng::Sprite* holderSprite, bool playSound) {
    ModalWindow* window = OpenWindow(blackout, icon);
    if (!window) return;
    // The window adds itself to the stack inside this call and finds its flag already pushed by
    // OpenWindow, so no second flag is added.
    window->ShowMessage(title, description, std::move(yesEvent), std::move(noEvent), std::move(cancelEvent),
                        showType, icon, amount, playSound);
    // Set on every message, null included, because null puts the default frame back on a window
    // reused from the pool.
    window->ChangeHolderSprite(holderSprite);
    MatchFlagsToWindows();
}

void ModalWindowManager::Message(const std::string& title, const std::string& description, bool blackout,
                                 eng::Sprite* icon, int amount, bool playSound) {
    ModalWindow* window = OpenWindow(blackout, icon);
    if (!window) return;
    window->ShowMessage(title, description, icon, amount, playSound);
    // A pooled window would otherwise keep the frame of its last use.
    window->ChangeHolderSprite(nullptr);
    MatchFlagsToWindows();
}

void ModalWindowManager::Message(const std::string& title, const std::string& description,
                                 const eng::Color& windowColor, bool blackout, eng::Sprite* icon, int amount,
                                 bool playSound) {
    ModalWindow* window = OpenWindow(blackout, icon);
    if (!window) return;
    window->ShowMessage(title, description, icon, amount, playSound);
    window->ChangeHolderSprite(nullptr);
    window->SetWindowColor(windowColor);
    MatchFlagsToWindows();
}

// Returns a window that is not on the stack yet, so the flags are one ahead of the windows until
// the caller's ShowMessage registers it. Null means that nothing was opened and the caller must
// stop.
ModalWindow* ModalWindowManager::OpenWindow(bool blackout, eng::Sprite* icon) {
    ModalWindow* windowTemplate = icon ? WindowWithIconPrefab.get() : WindowPrefab.get();
    if (!windowTemplate) {
        // Nothing is touched, so the stack stays as it was.
        eng::Log::Warning(std::string("ModalWindowManager: no ") + (icon ? "window-with-icon" : "window") +
                          " template; the message is not shown");
        return nullptr;
    }
    // Destroyed windows leave empty references; they have to go before back() is dereferenced
    // below.
    DropLostWindows();
    if (BlackPanel) BlackPanel->gameObject().SetActive(true);
    if (!ActiveModalWindowStack.empty()) {
        // The covered window is only hidden and keeps its place in the stack, to be reopened
        // later. One that is already closing ignores the call and goes on with its removal.
        ActiveModalWindowStack.back()->HideWindow(false);
        // A window over a darkened one is darkened too.
        if (!_blackoutConditionStack.empty()) blackout = blackout || _blackoutConditionStack.back();
    }
    // The flag stored is the combined one. If the top flag is true and the new message asks for
    // false, true is pushed, so the screen does not brighten while the new window is up.
    _blackoutConditionStack.push_back(blackout);
    BlackoutScreen(blackout);

    ModalWindow* window = eng::Pool::Spawn(*windowTemplate, eng::Vector3::zero());
    if (!window) {
        // Undoes the steps above: the flag goes first, because ShowLastWindow colours the panel by
        // the last flag, and then the covered window reopens, or the panel is hidden if there was
        // none.
        _blackoutConditionStack.pop_back();
        ShowLastWindow();
        return nullptr;
    }
    _tempModalWindow = window;
    if (WindowCanvas) window->transform().SetParent(&WindowCanvas->transform(), false);
    window->transform().SetLocalScale(eng::Vector3::one());
    return window;
}

// Windows are compared by address. One that shows a message while already on the stack keeps its
// position and its flag.
void ModalWindowManager::AddActiveModalWindow(ModalWindow& window) {
    const auto it = std::find_if(ActiveModalWindowStack.begin(), ActiveModalWindowStack.end(),
                                 [&](const eng::Ref<ModalWindow>& w) { return w.get() == &window; });
    if (it == ActiveModalWindowStack.end()) ActiveModalWindowStack.emplace_back(&window);
    // A window shown without Message has no flag of its own yet: it does not darken.
    while (_blackoutConditionStack.size() < ActiveModalWindowStack.size()) _blackoutConditionStack.push_back(false);
}

void ModalWindowManager::RemoveModalWindow(ModalWindow& window) {
    const auto it = std::find_if(ActiveModalWindowStack.begin(), ActiveModalWindowStack.end(),
                                 [&](const eng::Ref<ModalWindow>& w) { return w.get() == &window; });
    // A repeated call for the same window ends here, so it is not returned to the pool twice.
    if (it == ActiveModalWindowStack.end()) return;
    // The index is taken before the erase invalidates the iterator, and the flag at the same index
    // goes with the window. Removing the middle one of three windows with flags false, true, false
    // leaves two windows with false, false.
    const auto index = static_cast<size_t>(it - ActiveModalWindowStack.begin());
    ActiveModalWindowStack.erase(it);
    if (index < _blackoutConditionStack.size()) {
        _blackoutConditionStack.erase(_blackoutConditionStack.begin() + static_cast<std::ptrdiff_t>(index));
    }
    eng::Pool::Despawn(&window.gameObject());
    ShowLastWindow();
}

// Only the alpha changes. The panel stays active when it is transparent, so it can go on blocking
// touches under a window that does not darken.
void ModalWindowManager::BlackoutScreen(bool blackout) {
    if (!BlackPanel) return;
    eng::Color color = BlackoutColor;
    if (!blackout) color.a = 0.0f;
    BlackPanel->SetColor(color);
}

void ModalWindowManager::ShowLastWindow() {
    DropLostWindows();
    if (ActiveModalWindowStack.empty()) {
        if (BlackPanel) BlackPanel->gameObject().SetActive(false);
        return;
    }
    // Does nothing if the top window is itself closing; its own removal will then call
    // ShowLastWindow again.
    ActiveModalWindowStack.back()->ShowMessage();
    BlackoutScreen(_blackoutConditionStack.empty() ? false : _blackoutConditionStack.back());
}

// Registering a button twice does not move it to the end, so its turn for the back key stays where
// it first was.
void ModalWindowManager::AddBackEvent(eng::Button& button) {
    const auto it = std::find_if(ActiveBackEvent.begin(), ActiveBackEvent.end(),
                                 [&](const eng::Ref<eng::Button>& b) { return b.get() == &button; });
    if (it == ActiveBackEvent.end()) ActiveBackEvent.emplace_back(&button);
}

void ModalWindowManager::RemoveBackEvent(eng::Button& button) {
    const auto it = std::find_if(ActiveBackEvent.begin(), ActiveBackEvent.end(),
                                 [&](const eng::Ref<eng::Button>& b) { return b.get() == &button; });
    if (it != ActiveBackEvent.end()) ActiveBackEvent.erase(it);
}

void ModalWindowManager::LateUpdate() {
    // Windows left outside the window canvas die with their scene; the panel must not stay
    // up over nothing.
    if (DropLostWindows()) ShowLastWindow();

    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
    // Checked after the clean-up above, which has to run in every frame whether or not the back
    // key is enabled.
    if (!_enableBackButton || StoryPresentationRunning()) return;
    // Buttons destroyed without RemoveBackEvent are dropped here, so that the last entry is a live
    // button.
    std::erase_if(ActiveBackEvent, [](const eng::Ref<eng::Button>& b) { return !b; });
    // The back key never answers or closes a message window.
    if (ActiveBackEvent.empty() || !ActiveModalWindowStack.empty()) return;
    // Held while its own actions may change the list.
    eng::Ref<eng::Button> last = ActiveBackEvent.back();
    last->onClick.Invoke();
}

// Evens out the lengths from the back: surplus flags are cut off the top end, and missing ones are
// added as not darkening. Flags of the lower windows keep their positions.
void ModalWindowManager::MatchFlagsToWindows() {
    while (_blackoutConditionStack.size() > ActiveModalWindowStack.size()) _blackoutConditionStack.pop_back();
    while (_blackoutConditionStack.size() < ActiveModalWindowStack.size()) _blackoutConditionStack.push_back(false);
}

bool ModalWindowManager::DropLostWindows() {
    bool dropped = false;
    // Runs from the top down so that an erase shifts only entries already checked. With windows 0
    // and 2 of three lost, 2 goes first and index 0 still points at the right window and flag.
    for (size_t i = ActiveModalWindowStack.size(); i-- > 0;) {
        if (ActiveModalWindowStack[i]) continue;
        ActiveModalWindowStack.erase(ActiveModalWindowStack.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < _blackoutConditionStack.size()) {
            _blackoutConditionStack.erase(_blackoutConditionStack.begin() + static_cast<std::ptrdiff_t>(i));
        }
        dropped = true;
    }
    if (dropped) MatchFlagsToWindows();
    return dropped;
}

// Either manager may be absent, which counts as nothing running. A chapter title or a dialogue is
// enough to hold the back key, and so is a playing video.
bool ModalWindowManager::StoryPresentationRunning() const {
    if (const DialogueEngine::DialogueManager* dialogue = DialogueEngine::DialogueManager::TryGetInstance()) {
        if (dialogue->ChapterInfoActive() || dialogue->IsActive()) return true;
    }
    if (const VideoHandler* video = VideoHandler::TryGetInstance()) {
        if (video->IsPlaying()) return true;
    }
    return false;
}

// EnableBackButton is registered through its getter and setter, as the field behind it is private.
void ModalWindowManager::Reflect(eng::TypeBuilder<ModalWindowManager>& b) {
    b.Field("WindowCanvas", &ModalWindowManager::WindowCanvas)
        .Field("WindowPrefab", &ModalWindowManager::WindowPrefab)
        .Field("WindowWithIconPrefab", &ModalWindowManager::WindowWithIconPrefab)
        .Field("TestSprite", &ModalWindowManager::TestSprite)
        .Field("BlackPanel", &ModalWindowManager::BlackPanel)
        .Field("BlackoutColor", &ModalWindowManager::BlackoutColor)
        .Property("EnableBackButton", &ModalWindowManager::EnableBackButton,
                  &ModalWindowManager::SetEnableBackButton)
        .Method("ShowLastWindow", &ModalWindowManager::ShowLastWindow)
        .Method("BlackoutScreen", &ModalWindowManager::BlackoutScreen);
}

ENG_REGISTER(ModalWindowManager, eng::Behaviour)

}  // namespace game
