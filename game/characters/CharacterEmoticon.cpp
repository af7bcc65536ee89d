/*
 * Shows a fighter's emote by switching two sprite renderers on and off through a pair of delayed
 * calls. Both ShowEmoticon overloads resolve their argument to an animator state name and pass it
 * to Show, which checks the priority, cancels the earlier pair and schedules one call to show and
 * one to hide. The calls are attached to the bubble and icon objects, and Pending and
 * CancelPending find them there. The hide call and OnDisable both return the priority to -1.
 */
#include "game/characters/CharacterEmoticon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"

namespace game {

namespace {
constexpr float kShortestShow = 0.1f;  // a zero or negative duration still shows a flash
}

void CharacterEmoticon::Awake() {
    SetShown(false);
    _emotStateDict.try_emplace(Emoticon::Toy, "Toy");
    _emotStateDict.try_emplace(Emoticon::Heart, "Heart");
}

void CharacterEmoticon::OnDisable() {
    CancelPending();
    // The hide call that would have reset the priority was just cancelled; without this, a lesser
    // emote would still be refused after the next enable.
    _currentEmotPriority = -1;
    SetShown(false);
}

eng::Object* CharacterEmoticon::BubbleObject() const {
    return BubbleRenderer ? static_cast<eng::Object*>(&BubbleRenderer->gameObject()) : nullptr;
}

eng::Object* CharacterEmoticon::IconObject() const {
    return EmoticonRenderer ? static_cast<eng::Object*>(&EmoticonRenderer->gameObject()) : nullptr;
}

void CharacterEmoticon::SetShown(bool shown) {
    if (BubbleRenderer) BubbleRenderer->SetEnabled(shown);
    if (EmoticonRenderer) EmoticonRenderer->SetEnabled(shown);
}

bool CharacterEmoticon::Pending() const {
    // The component's own object is included because Show attaches its calls there when a renderer
    // is missing.
    for (eng::Object* o : {BubbleObject(), IconObject(), static_cast<eng::Object*>(&gameObject())}) {
        if (o && eng::tween::IsTweening(o)) return true;
    }
    return false;
}

void CharacterEmoticon::CancelPending() {
    for (eng::Object* o : {BubbleObject(), IconObject(), static_cast<eng::Object*>(&gameObject())}) {
        if (o) eng::tween::KillTarget(o);
    }
}

void CharacterEmoticon::ShowEmoticon(int index, float duration, float delay, int priority) {
    if (index < 0 || index >= static_cast<int>(EmotStateName.size())) return;
    Show(EmotStateName[static_cast<size_t>(index)], duration, delay, priority);
}

void CharacterEmoticon::ShowEmoticon(Emoticon emot, float duration, float delay, int priority) {
    auto it = _emotStateDict.find(emot);
    if (it == _emotStateDict.end()) return;
    Show(it->second, duration, delay, priority);
}

void CharacterEmoticon::Show(const std::string& stateName, float duration, float delay, int priority) {
    // An equal priority passes, so the newer of two equal emotes replaces the older one.
    if (priority < _currentEmotPriority || stateName.empty()) return;
    if (Pending()) delay = 0.0f;  // one is showing or waiting: the new one takes over at once
    CancelPending();
    _currentEmotPriority = priority;
    if (duration <= 0.0f) duration = kShortestShow;

    eng::Object* showTarget = BubbleObject() ? BubbleObject() : &gameObject();
    eng::Object* hideTarget = IconObject() ? IconObject() : &gameObject();
    eng::tween::DelayedCall(delay, [this, stateName] {
        if (BubbleRenderer) BubbleRenderer->SetEnabled(true);
        if (EmotAnimator) EmotAnimator->Play(stateName);
        if (EmoticonRenderer) EmoticonRenderer->SetEnabled(true);
    }).SetTarget(showTarget);
    // Counted from now, not from the show call: delay 0.5 and duration 2 show at 0.5 and hide at
    // 2.5.
    eng::tween::DelayedCall(delay + duration, [this] {
        SetShown(false);
        _currentEmotPriority = -1;
    }).SetTarget(hideTarget);
}

// Mirrors relative to the present state and ignores the facing, so a second call undoes the first.
// The local z is set to 0.
void CharacterEmoticon::FlipEmoticon(CharacterFacing) {
    const eng::Vector3 p = transform().localPosition();
    transform().SetLocalPosition(eng::Vector3(-p.x, p.y, 0.0f));
    if (BubbleRenderer) BubbleRenderer->flipX = !BubbleRenderer->flipX;
    if (EmoticonRenderer) EmoticonRenderer->flipX = !EmoticonRenderer->flipX;
}

void CharacterEmoticon::Reflect(eng::TypeBuilder<CharacterEmoticon>& t) {
    t.Field("BubbleRenderer", &CharacterEmoticon::BubbleRenderer)
        .Field("EmoticonRenderer", &CharacterEmoticon::EmoticonRenderer)
        .Field("EmotAnimator", &CharacterEmoticon::EmotAnimator)
        .Field("EmotStateName", &CharacterEmoticon::EmotStateName)
        .Method("PlayEmot", &CharacterEmoticon::PlayEmot);
}

ENG_REGISTER(CharacterEmoticon, eng::Behaviour)

}  // namespace game
