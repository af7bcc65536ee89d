// The stage effects, shakes and background layers of DialogueManager.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TimerSlack.h"
#include "engine/core/Transform.h"
#include "engine/tween/FadeShortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/AssetBundleHandler.h"
#include "game/story/DialogueCell.h"
#include "game/story/DialogueEffectIds.h"
#include "game/story/DialogueManager.h"

namespace game::DialogueEngine {
namespace {


// Relies on std::to_string printing six decimals: 120.5 becomes "120.500000" and is cut to
// "120.5", while 120 becomes "120.000000", then "120.", then "120". The point stops the search for
// zeros, so the zero that belongs to 120 itself survives.
std::string FormatNumber(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// Puts a tween on the list that AnimateText waits on and SkipEffect walks. An effect started
// without it would neither hold back the text nor be completed by a tap.
int DialogueManager::Track(eng::Tween& tween) {
    const int id = tween.id();
    // The callback holds a Ref and tests it because the tween can finish after the manager has
    // been destroyed.
    eng::Ref<DialogueManager> self(this);
    // However the effect ends (a skip completes it), its id leaves the list.
    tween.OnComplete([self, id] {
        if (self) self->OnCompleteTween(id);
    });
    _activeTweenIds.push_back(id);
    return id;
}

// An id that is no longer listed is ignored. The shake clean-up paths depend on that, since they
// call this without checking whether the id is still there.
void DialogueManager::OnCompleteTween(int tweenId) {
    const auto it = std::find(_activeTweenIds.begin(), _activeTweenIds.end(), tweenId);
    if (it != _activeTweenIds.end()) _activeTweenIds.erase(it);
}

int DialogueManager::MoveBy(eng::Transform& target, const eng::Vector3& addPos, eng::Ease easeType, float duration,
                            float delay) {
    // Relative: the offset is added to where the target is when the move starts.
    eng::Tween& tween = eng::tween::LocalMove(target, addPos, duration).SetRelative().SetEase(easeType).SetDelay(delay);
    return Track(tween);
}

int DialogueManager::MoveTo(eng::Transform& target, const eng::Vector3& targetPos, eng::Ease easeType,
                            float duration, float delay) {
    eng::Tween& tween = eng::tween::LocalMove(target, targetPos, duration).SetEase(easeType).SetDelay(delay);
    return Track(tween);
}

// The initial position is the local origin, not a remembered place. With neither duration nor
// delay the target is set at once and 0 is returned: no tween exists, so nothing is listed for the
// text to wait on. A delay alone still goes through MoveTo.
int DialogueManager::ReturnToInitialPosition(eng::Transform& target, eng::Ease easeType, float duration,
                                             float delay) {
    if (duration <= 0.0f && delay <= 0.0f) {
        target.SetLocalPosition(eng::Vector3(0, 0, 0));
        return 0;
    }
    return MoveTo(target, eng::Vector3(0, 0, 0), easeType, duration, delay);
}

int DialogueManager::PunchPositionX(eng::Transform& target, float magnitude, float duration, float delay) {
    eng::Tween& tween = eng::tween::PunchPosition(target, eng::Vector3(magnitude, 0, 0), duration).SetDelay(delay);
    return Track(tween);
}

int DialogueManager::PunchPositionY(eng::Transform& target, float magnitude, float duration, float delay) {
    eng::Tween& tween = eng::tween::PunchPosition(target, eng::Vector3(0, magnitude, 0), duration).SetDelay(delay);
    return Track(tween);
}

// Returns nullopt when the target has no Image, in which case no tween is made or listed.
std::optional<int> DialogueManager::ColorTo(eng::GameObject& target, const eng::Color& targetColor, float duration,
                                            bool ignoreTimeScale, float delay) {
    eng::Image* image = target.GetComponent<eng::Image>();
    if (!image) return std::nullopt;
    eng::Tween& tween = eng::tween::ColorTo(*image, targetColor, duration).SetUpdate(ignoreTimeScale).SetDelay(delay);
    return Track(tween);
}

void DialogueManager::ChangePosition(eng::Transform& target, const eng::Vector3& position) {
    target.SetLocalPosition(position);
}

void DialogueManager::ReturnColor(eng::Image& image) { image.SetColor(eng::Color::white()); }

void DialogueManager::ChangeColor(eng::Image& image, const eng::Color& color) { image.SetColor(color); }

void DialogueManager::DoMoveByCommand() {
    eng::GameObject* target = ResolveTarget(Cell(1));
    if (!target) return;
    // Columns 2 and 3 are the x and y offset and column 4 is the duration. Because the move is
    // relative, a z of 0 keeps the target's depth, and a row with 120 and -40 takes a target from
    // (30, 10) to (150, -30).
    const eng::Vector3 offset(DialogueCell::Decimal(Cell(2), 0.0f), DialogueCell::Decimal(Cell(3), 0.0f), 0.0f);
    MoveBy(target->transform(), offset, MovementEaseType, DialogueCell::Decimal(Cell(4), 1.0f),
           GetDelay(_currentNode));
}

void DialogueManager::DoMoveToCommand() {
    eng::GameObject* target = ResolveTarget(Cell(1));
    if (!target) return;
    // Here the cells are an absolute local position, so the same 120 and -40 end at (120, -40)
    // from anywhere, and the z of 0 replaces whatever local depth the target had.
    const eng::Vector3 position(DialogueCell::Decimal(Cell(2), 0.0f), DialogueCell::Decimal(Cell(3), 0.0f), 0.0f);
    MoveTo(target->transform(), position, MovementEaseType, DialogueCell::Decimal(Cell(4), 1.0f),
           GetDelay(_currentNode));
}

void DialogueManager::DoReturnPositionCommmand() {
    eng::GameObject* target = ResolveTarget(Cell(1));
    if (!target) return;
    ReturnToInitialPosition(target->transform(), MovementEaseType, DialogueCell::Decimal(Cell(4), 1.0f),
                            GetDelay(_currentNode));
}

void DialogueManager::DoPunchPositionCommand() {
    eng::GameObject* target = ResolveTarget(Cell(1));
    if (!target) return;
    const float magnitude = DialogueCell::Decimal(Cell(2), 60.0f);
    const float duration = DialogueCell::Decimal(Cell(4), 1.0f);
    const float delay = GetDelay(_currentNode);
    // An empty axis cell means vertical. The match is exact, so anything other than "Y", a
    // lowercase "y" included, punches along x.
    if (Cell(3).empty() || Cell(3) == "Y") {
        PunchPositionY(target->transform(), magnitude, duration, delay);
    } else {
        PunchPositionX(target->transform(), magnitude, duration, delay);
    }
}

void DialogueManager::DoColorToCommand() {
    eng::GameObject* target = ResolveTarget(Cell(1));
    if (!target) return;
    ColorTo(*target, DialogueCell::Colour(Cell(2), eng::Color::white()), DialogueCell::Decimal(Cell(4), 0.5f),
            DialogueCell::IgnoreTimeScale(Cell(3)), GetDelay(_currentNode));
}

void DialogueManager::DoFadeCommand(bool fadeIn) {
    eng::GameObject* target = ResolveTarget(Cell(1));
    eng::Image* image = target ? target->GetComponent<eng::Image>() : nullptr;
    if (!image) return;
    // Starting from the image's present colour and replacing just the alpha keeps its tint through
    // the fade. Going through ColorTo also gets the fade tracked, so a tap can complete it.
    eng::Color end = image->color();
    end.a = fadeIn ? 1.0f : 0.0f;
    ColorTo(*target, end, DialogueCell::Decimal(Cell(4), 1.0f), DialogueCell::IgnoreTimeScale(Cell(2)), 0.0f);
}

void DialogueManager::DoChangeCharacterPosition() {
    eng::GameObject* target = ResolveTarget(Cell(1));
    if (!target) return;
    const float x = DialogueCell::Decimal(Cell(2), 0.0f);
    eng::Log::Info("DialogueManager: Change Pos of \"" + std::string(Cell(1)) + "\" to x " + FormatNumber(x));
    // The row gives x alone: y is carried over from the present position and z becomes 0. The
    // change is immediate, so there is no id to wait for or skip.
    const eng::Vector3 p = target->transform().localPosition();
    ChangePosition(target->transform(), eng::Vector3(x, p.y, 0.0f));
}

// Puts the shaken objects back where ShakeRoutine found them, matching the two lists by index and
// passing over objects that have died. Emptying the lists is also what marks the shake as over,
// because SkipShake and IsRunningShake both test _shakenObjects.
void DialogueManager::RestoreShaken() {
    for (size_t i = 0; i < _shakenObjects.size() && i < _shakeStartPositions.size(); ++i) {
        if (_shakenObjects[i]) _shakenObjects[i]->transform().SetLocalPosition(_shakeStartPositions[i]);
    }
    OnCompleteTween(_shakeId);
    _shakenObjects.clear();
    _shakeStartPositions.clear();
}

// Columns 1 to 3 name the targets, 4 is the duration, 5 the magnitude and 6 the factor for
// vertical movement. The horizontal factor is fixed at 1.
void DialogueManager::DoShakeCommand() {
    const float delay = GetDelay(_currentNode);
    const float magnitude = DialogueCell::Decimal(Cell(5), 45.0f);
    const float duration = DialogueCell::Decimal(Cell(4), 0.2f);
    const int vertical = DialogueCell::Int(Cell(6), 1);
    constexpr int kHorizontal = 1;

    // One shake at a time: the last one's objects go back first.
    if (_shakeRoutine || !_shakenObjects.empty()) {
        // Stopping and restoring must come before the new routine records its start positions. If
        // an object resting at x 100 were caught mid-shake at 130, the new shake would take 130 as
        // its rest and leave it there.
        StopRoutine(_shakeRoutine);
        RestoreShaken();
    }
    std::vector<eng::GameObject*> targets;
    eng::GameObject* first = ResolveTarget(Cell(1));
    if (!first) return;  // only the first column must name something
    targets.push_back(first);
    for (int column = 2; column <= 3; ++column) {
        if (eng::GameObject* t = ResolveTarget(Cell(column))) targets.push_back(t);
    }
    // With the manager's object inactive no new shake starts, though the previous one has already
    // been put back by now.
    if (gameObject().activeInHierarchy()) {
        _shakeRoutine = StartRoutine(ShakeRoutine(magnitude, duration, delay, kHorizontal, vertical, targets));
    }
}

// Moves all targets by one shared random offset per frame, then hands over to RestoreShaken. The
// target list is taken by value so that the routine owns it across its suspensions.
eng::Routine DialogueManager::ShakeRoutine(float magnitude, float duration, float delay, int horizontal,
                                           int vertical, std::vector<eng::GameObject*> targets) {
    float remaining = duration;
    _shakeStartPositions.clear();
    _shakenObjects.clear();
    for (eng::GameObject* t : targets) {
        _shakeStartPositions.push_back(t->transform().localPosition());
        _shakenObjects.emplace_back(t);
    }
    // The id comes from DialogueEffectIds because no tween stands behind the shake. It is listed
    // before the delay, so a shake still waiting to start already counts as an active effect.
    _shakeId = DialogueEffectIds::Next();
    _activeTweenIds.push_back(_shakeId);
    co_await Hold(delay, false);
    while (remaining > eng::kTimerSlack) {
        const eng::Vector3 point = eng::Random::insideUnitSphere() * magnitude;
        for (size_t i = 0; i < _shakenObjects.size(); ++i) {
            if (!_shakenObjects[i]) continue;
            // Each offset is taken from the recorded start and not from the present position, so
            // the steps don't add up and the object stays within the magnitude on each axis: 45
            // around x 100 gives 55 to 145. A vertical factor of 0 leaves y still.
            const eng::Vector3 start = _shakeStartPositions[i];
            _shakenObjects[i]->transform().SetLocalPosition(
                eng::Vector3(start.x + point.x * static_cast<float>(horizontal),
                             start.y + point.y * static_cast<float>(vertical), start.z));
        }
        co_await eng::NextFrame{};
        remaining -= eng::Time::deltaTime();
    }
    RestoreShaken();
}

void DialogueManager::SkipShake() {
    if (_shakenObjects.empty()) return;
    // The routine has to stop before the restore, or it could displace the objects again on a
    // later frame.
    StopRoutine(_shakeRoutine);
    RestoreShaken();
}

// The one-object counterpart of ShakeRoutine, with its own object, start position and id, so it
// can run beside a group shake. It ends early if the object dies, and still takes its id off the
// list so that waiting text is released.
eng::Routine DialogueManager::SingleShake(eng::GameObject* target, float magnitude, float duration, float delay,
                                          int horizontal, int vertical) {
    float remaining = duration;
    _singleShakeStart = target->transform().localPosition();
    _singleShakeObject = target;
    _singleShakeId = DialogueEffectIds::Next();
    _activeTweenIds.push_back(_singleShakeId);
    co_await Hold(delay, false);
    while (remaining > eng::kTimerSlack && _singleShakeObject) {
        const eng::Vector3 point = eng::Random::insideUnitSphere() * magnitude;
        _singleShakeObject->transform().SetLocalPosition(
            eng::Vector3(_singleShakeStart.x + point.x * static_cast<float>(horizontal),
                         _singleShakeStart.y + point.y * static_cast<float>(vertical), _singleShakeStart.z));
        co_await eng::NextFrame{};
        remaining -= eng::Time::deltaTime();
    }
    if (_singleShakeObject) _singleShakeObject->transform().SetLocalPosition(_singleShakeStart);
    _singleShakeObject.reset();
    OnCompleteTween(_singleShakeId);
}

void DialogueManager::SkipSingleShake() {
    // The group shake is ended as well, so one call covers both kinds.
    SkipShake();
    StopRoutine(_singleShakeRoutine);
    if (_singleShakeObject) _singleShakeObject->transform().SetLocalPosition(eng::Vector3(0, 0, 0));
    _singleShakeObject.reset();
    OnCompleteTween(_singleShakeId);
}

// The id alone proves nothing, because both id fields keep their last value after a shake ends.
// The object list or reference tells whether it is still going.
bool DialogueManager::IsRunningShake(int id) const {
    if (id == _shakeId && !_shakenObjects.empty()) return true;
    return id == _singleShakeId && _singleShakeObject;
}

void DialogueManager::SkipEffect() {
    // Over a copy: every completion takes its own id out of the list.
    const std::vector<int> ids = _activeTweenIds;
    for (int id : ids) {
        // Kill with true completes the tween, so the target lands on its end state instead of
        // stopping halfway. Shake ids are not tweens and fall through this test; SkipShake deals
        // with the group one below.
        if (eng::tween::IsTweening(id)) eng::tween::Kill(id, true);
    }
    SkipShake();
    for (DialogueCharacter* slot : Slots()) slot->SkipChangeColor();
    // What is left names nothing running any more (a tween whose target died).
    std::erase_if(_activeTweenIds, [this](int id) { return !eng::tween::IsTweening(id) && !IsRunningShake(id); });
}

void DialogueManager::DoChangeBackgroundCommand() {
    if (!BackgroundImage) return;
    if (Cell(1).empty()) {
        BackgroundImage->gameObject().SetActive(false);
        return;
    }
    // The cell holds just the variable part of the sprite's name: "Beach" loads "Illustration -
    // Beach". An empty cell was handled above and hides the layer.
    const std::string spriteName = "Illustration - " + std::string(Cell(1));
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    eng::Sprite* sprite = handler ? handler->LoadFromBundle<eng::Sprite>(BackgroundBundleName, spriteName) : nullptr;
    BackgroundImage->SetSprite(eng::Ref<eng::Sprite>(sprite));
    BackgroundImage->gameObject().SetActive(true);
}

// Does half the work; RunCommandStep does the rest. After an empty cell it fades the layer in, and
// after "Off" it waits and then deactivates the object. The 0.2 here has to match kBlackLayerFade
// there, or the object would go off before or after its fade ends.
void DialogueManager::DoBlackBackgroundCommand() {
    if (!BlackBackgroundImage) return;
    if (Cell(1).empty()) {
        BlackBackgroundImage->gameObject().SetActive(true);
    } else {
        BlackBackgroundImage->CrossFadeAlpha(0.0f, 0.2f, true);
    }
}

void DialogueManager::DoIllustrationModeCommand(bool inMode) {
    if (inMode) {
        // This reads column 1 of the same row, so an empty cell there enters illustration mode
        // with the background hidden.
        DoChangeBackgroundCommand();
        DoAllCharacterOutCommand();
        if (IllustrationText) IllustrationText->SetText("");
        if (DialoguePanel) DialoguePanel->SetActive(false);
        if (IllustrationText) {
            const std::string_view place = Cell(2);
            // An exact "Top" or "Mid" picks those places; any other value, empty included, puts
            // the text at the bottom.
            IllustrationText->SetAlignment(place == "Top"   ? eng::TextAnchor::UpperCenter
                                           : place == "Mid" ? eng::TextAnchor::MiddleCenter
                                                            : eng::TextAnchor::LowerCenter);
            IllustrationText->gameObject().SetActive(true);
            // Left fully transparent so that AnimateText can fade the first text in.
            IllustrationText->CrossFadeAlpha(0.0f, 0.0f, true);
        }
        // Despite the name this is a duration in seconds: AnimateText uses it both as the fade
        // time and as the time to hold, so a larger value is slower.
        _illustrationTextSpeed = DialogueCell::Decimal(Cell(4), 0.5f);
        _illustrationMode = true;
        return;
    }
    if (IllustrationText) {
        IllustrationText->SetText("");
        // Undoes the transparency set on entry, before the label is hidden.
        IllustrationText->CrossFadeAlpha(1.0f, 0.0f, true);
        IllustrationText->gameObject().SetActive(false);
    }
    _illustrationMode = false;
    if (DialoguePanel) DialoguePanel->SetActive(true);
}

}  // namespace game::DialogueEngine
