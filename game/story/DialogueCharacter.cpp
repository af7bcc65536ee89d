/*
 * Shows one character at a time on a UI image and returns the slot to a neutral state when the
 * character leaves. Assigning stores the atlas and pattern list first, because sprite and pivot
 * are looked up through them; later state changes reuse them. A fade runs on the image while a
 * routine only counts the time and then reports the effect id to the manager. Skipping a fade
 * jumps to the end value, stops that routine and reports the same id.
 */
#include "game/story/DialogueCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TimerSlack.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/story/DialogueEffectIds.h"
#include "game/story/DialogueManager.h"

namespace game::DialogueEngine {
namespace {

constexpr float kHighlightScale = 1.07f;

}  // namespace

// Both ids are kept for the slot's life, so repeated fades reuse one id while a fade and a colour
// change stay distinct.
DialogueCharacter::DialogueCharacter()
    : _fadeId(DialogueEffectIds::Next()), _changeColorId(DialogueEffectIds::Next()) {}

// Keeps the slot's starting rotation, which assigning and withdrawing restore so that a flip does
// not carry over to the next occupant.
void DialogueCharacter::Awake() { _defaultRotation = transform().localEulerAngles(); }

eng::Image* DialogueCharacter::CharacterImage() {
    if (!_characterImage) _characterImage = GetComponent<eng::Image>();
    return _characterImage.get();
}

// The pointer leads into _patternList and is invalid once a character is assigned or withdrawn, so
// use it at once and do not store it.
const DialogueCharacterPattern* DialogueCharacter::FindPattern(const std::string& pattern) const {
    if (!_patternList) return nullptr;
    for (const DialogueCharacterPattern& p : *_patternList) {
        if (p.PatternName == pattern) return &p;
    }
    return nullptr;
}

std::optional<std::string> DialogueCharacter::GetPatternFileName(const std::string& pattern) const {
    const DialogueCharacterPattern* p = FindPattern(pattern);
    if (!p) return std::nullopt;
    return p->FileName;
}

float DialogueCharacter::GetPatternXPivot(const std::string& pattern) const {
    const DialogueCharacterPattern* p = FindPattern(pattern);
    return p ? p->XPivot : 0.5f;
}

float DialogueCharacter::GetPatternYPivot(const std::string& pattern) const {
    const DialogueCharacterPattern* p = FindPattern(pattern);
    return p ? p->YPivot : 0.5f;
}

void DialogueCharacter::SetPivot(float x, float y) {
    if (auto* rect = GetComponent<eng::RectTransform>()) rect->SetPivot(eng::Vector2(x, y));
}

// Without an atlas, a matching pattern or a sprite, the image is still enabled but empty, and it
// keeps its size because there is no native size to take.
void DialogueCharacter::ShowPattern(const std::string& state) {
    eng::Image* image = CharacterImage();
    if (!image) return;
    eng::Sprite* sprite = nullptr;
    const std::optional<std::string> file = GetPatternFileName(state);
    if (_characterAtlas && file) sprite = _characterAtlas->GetSprite(*file);
    image->SetSprite(eng::Ref<eng::Sprite>(sprite));
    image->SetEnabled(true);
    if (sprite) image->SetNativeSize();
}

void DialogueCharacter::AssignCharacter(const std::string& charaName, const eng::Color& characterColor,
                                        eng::SpriteAtlas* spriteAtlas,
                                        const std::vector<DialogueCharacterPattern>* patternList,
                                        const std::string& state) {
    CharacterName = charaName;
    // The list is copied, so the caller's may change afterwards. With a null list, lookups give no
    // file and a centred pivot.
    if (patternList) {
        _patternList = *patternList;
    } else {
        _patternList.reset();
    }
    _characterAtlas = spriteAtlas;
    // The colour is remembered for colour changes; the image keeps its own.
    _characterImageColor = _characterTargetColor = characterColor;
    ShowPattern(state);
    MaskCharacter(false);
    _state = state;
    transform().SetLocalEulerAngles(_defaultRotation);
    _hasActiveCharacter = true;
    SetPivot(GetPatternXPivot(state), GetPatternYPivot(state));
}

void DialogueCharacter::WithdrawCharacter() {
    CharacterName.clear();
    _characterImageColor = _characterTargetColor = eng::Color::white();
    _characterAtlas.reset();
    if (eng::Image* image = CharacterImage()) {
        image->SetSprite(eng::Ref<eng::Sprite>());
        image->SetEnabled(false);
    }
    _patternList.reset();
    StopRoutine(_fadeWait);
    StopRoutine(_changeColorWait);
    MaskCharacter(false);
    transform().SetLocalEulerAngles(_defaultRotation);
    _hasActiveCharacter = false;
    SetPivot(0.5f, 0.5f);
}

// Unlike assigning, this keeps mask and rotation, so a flipped portrait stays flipped in its new
// look. An unknown state centres the pivot.
void DialogueCharacter::SetCharacterState(const std::string& state) {
    if (eng::Image* image = CharacterImage()) image->SetSprite(eng::Ref<eng::Sprite>());
    ShowPattern(state);
    _state = state;
    SetPivot(GetPatternXPivot(state), GetPatternYPivot(state));
}

void DialogueCharacter::MaskCharacter(bool hideCharacter) {
    if (CharacterMask) CharacterMask->SetEnabled(hideCharacter);
    if (MaskImage) MaskImage->SetEnabled(hideCharacter);
}

// Only the y angle decides: near 0 it turns to 180, otherwise back to 0. The x and z angles become
// 0 either way.
void DialogueCharacter::FlipCharacter() {
    const bool facingFront = eng::Mathf::Approximately(transform().localEulerAngles().y, 0.0f);
    transform().SetLocalEulerAngles(facingFront ? eng::Vector3(0, 180, 0) : eng::Vector3(0, 0, 0));
}

// The flag allows one doubling per highlight: a channel of 0.5 becomes 1.0, and a second call does
// not make it 2.0. UnHighlightCharacter halves it again. The flag starts as true, so on a new slot
// this call only scales.
void DialogueCharacter::HighlightCharacter() {
    if (!_highlighted) {
        if (eng::Image* image = CharacterImage()) {
            eng::Color c = image->color();
            image->SetColor(eng::Color(c.r * 2.0f, c.g * 2.0f, c.b * 2.0f, c.a));
        }
    }
    transform().SetLocalScale(eng::Vector3(kHighlightScale, kHighlightScale, kHighlightScale));
    _highlighted = true;
}

void DialogueCharacter::UnHighlightCharacter() {
    if (_highlighted) {
        if (eng::Image* image = CharacterImage()) {
            eng::Color c = image->color();
            image->SetColor(eng::Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a));
        }
    }
    transform().SetLocalScale(eng::Vector3(1, 1, 1));
    _highlighted = false;
}

void DialogueCharacter::ReportComplete(int effectId) {
    if (DialogueManager* manager = DialogueManager::TryGetInstance()) manager->OnCompleteTween(effectId);
}

// A target of -1 means no fade is pending, as real alphas run from 0 to 1. A pending fade is
// replayed with zero duration to land on its end value. The wait is stopped first so that it
// cannot report the id again.
void DialogueCharacter::SkipFade() {
    if (_targetAlpha > -1.0f) {
        if (eng::Image* image = CharacterImage()) image->CrossFadeAlpha(_targetAlpha, 0.0f, _fadeIgnoreTimeScale);
    }
    _targetAlpha = -1.0f;
    StopRoutine(_fadeWait);
    ReportComplete(_fadeId);
}

void DialogueCharacter::SkipChangeColor() {
    if (!(_characterTargetColor == _characterImageColor)) {
        if (eng::Image* image = CharacterImage()) image->SetColor(_characterTargetColor);
    }
    _characterTargetColor = _characterImageColor;
    StopRoutine(_changeColorWait);
    ReportComplete(_changeColorId);
}

// A new fade replaces the wait of an earlier one, so the shared id is reported for the latest fade
// only. On an inactive object no wait starts and the target stays pending.
int DialogueCharacter::FadeImage(float alpha, float duration, bool ignoreTimeScale) {
    if (eng::Image* image = CharacterImage()) image->CrossFadeAlpha(alpha, duration, ignoreTimeScale);
    _targetAlpha = alpha;
    _fadeIgnoreTimeScale = ignoreTimeScale;
    StopRoutine(_fadeWait);
    if (gameObject().activeInHierarchy()) _fadeWait = StartRoutine(FadeWait(duration));
    return _fadeId;
}

// Ends once no more than the slack is left, so a tiny rounding remainder costs no extra frame. The
// target is cleared before the report, so code reacting to it finds no pending fade.
eng::Routine DialogueCharacter::FadeWait(float duration) {
    float remaining = duration;
    while (remaining > eng::kTimerSlack) {
        co_await eng::NextFrame{};
        remaining -= eng::Time::deltaTime();
    }
    _targetAlpha = -1.0f;
    ReportComplete(_fadeId);
}

eng::Routine DialogueCharacter::ChangeColorWait(float duration) {
    float remaining = duration;
    while (remaining > eng::kTimerSlack) {
        co_await eng::NextFrame{};
        remaining -= eng::Time::deltaTime();
    }
    _characterTargetColor = _characterImageColor;
    ReportComplete(_changeColorId);
}

void DialogueCharacter::Reflect(eng::TypeBuilder<DialogueCharacter>& b) {
    b.Field("CharacterName", &DialogueCharacter::CharacterName)
        .Field("CharacterMask", &DialogueCharacter::CharacterMask)
        .Field("MaskImage", &DialogueCharacter::MaskImage)
        .Method("FlipCharacter", &DialogueCharacter::FlipCharacter)
        .Method("HighlightCharacter", &DialogueCharacter::HighlightCharacter)
        .Method("UnHighlightCharacter", &DialogueCharacter::UnHighlightCharacter);
}

ENG_REGISTER(DialogueCharacter, eng::Behaviour)

}  // namespace game::DialogueEngine
