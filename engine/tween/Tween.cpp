/*
 * Holds the settings of one tween and answers the questions the tween system asks while stepping
 * it: whether it is active, which eased value belongs to a progress, and whether it matches a
 * queried object. The setters only store values and return the tween for chaining. Time, callbacks
 * and removal are driven from TweenSystem through the shared private fields.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"

namespace eng {

// A negative or NaN duration becomes 0, which the stepping code handles apart from its division by
// the duration.
Tween::Tween(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // EaseAt prefers a custom curve, so a leftover one would hide the ease chosen here.
    curve_.reset();
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    curve_ = std::make_unique<AnimationCurve>(std::move(curve));
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Fixed once started: the run time is elapsed minus delay, so a later change would make the
    // value jump.
    if (!started_) delay_ = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetId(int groupId) {
    groupInt_ = groupId;
    hasGroupInt_ = true;
    return *this;
}

Tween& Tween::SetId(std::string groupId) {
    groupString_ = std::move(groupId);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (!IsAlive(target)) {
        // A target that is already gone: the tween has nothing left to work on.
        hasTarget_ = target != nullptr;
        target_.reset();
        targetOwner_.reset();
        return *this;
    }
    hasTarget_ = true;
    target_ = Ref<Object>(target);
    if (auto* c = dynamic_cast<Component*>(target)) {
        // Kept apart from the target so that a query for the game object also finds tweens on its
        // components.
        targetOwner_ = Ref<GameObject>(&c->gameObject());
    } else {
        targetOwner_.reset();
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = (loops == -1 || loops >= 1) ? loops : 1;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (!started_) relative_ = relative;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return *this;
}

Tween& Tween::Pause() {
    paused_ = true;
    return *this;
}

Tween& Tween::Play() {
    paused_ = false;
    return *this;
}

bool Tween::isActive() const { return !killed_ && !TargetLost(); }

float Tween::EaseAt(float progress) const {
    if (curve_) return curve_->Evaluate(progress);
    return Easing::Evaluate(ease_, progress);
}

bool Tween::Matches(const Object* query) const {
    if (!query) return false;
    // A tween whose target died matches nothing, even its former owner.
    const Object* t = target_.get();
    if (!t) return false;
    if (t == query) return true;
    // A game object stands for the tweens on its components too.
    return targetOwner_.get() == query;
}

}  // namespace eng
