#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenPool.h"

namespace eng {

class TweenSystem;

// How a tween with several loops plays them.
enum class LoopType : int {
    Restart = 0,  // every loop runs from the start value to the end value
    Yoyo = 1,     // odd loops run back from the end to the start
};

// One running tween. Made by the functions of engine/tween/Tweening.h and owned by the
// tween system; the returned reference is for chaining settings in the creating call.
// Keep the id (not the reference) for later control: a finished tween is freed.
class Tween {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Tweens live in the tween pool (see TweenPool.h), side by side for the frame's walk.
    static void* operator new(std::size_t size) { return TweenPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { TweenPool::Release(p, size); }

    // Positive, increasing, never reused in a run.
    int id() const { return id_; }

    Tween& SetEase(Ease ease);
    // A custom curve: progress 0..1 in, eased progress out.
    Tween& SetEase(AnimationCurve curve);
    // Seconds before the tween starts (its start value is read when it starts).
    Tween& SetDelay(float seconds);
    // true: unscaled time, so it runs while the game is paused. Default: scaled time.
    Tween& SetUpdate(bool unscaled);
    // Group ids for Kill/IsTweening. An int id shares the number space of the automatic
    // ids: prefer string ids for groups.
    Tween& SetId(int groupId);
    Tween& SetId(std::string groupId);
    // The object the tween works on: when it dies the tween is dropped without callbacks.
    Tween& SetTarget(Object* target);
    // loops: 1 plays once, -1 forever; other values below 1 count as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);

    Tween& OnStart(std::function<void()> fn);     // once, when the delay is over
    Tween& OnUpdate(std::function<void()> fn);    // after every write of the value
    Tween& OnComplete(std::function<void()> fn);  // at the natural end or a completing kill
    Tween& OnKill(std::function<void()> fn);      // whenever it is removed (not on a dead target)

    Tween& Pause();
    Tween& Play();

    float duration() const { return duration_; }
    float delay() const { return delay_; }
    bool unscaled() const { return unscaled_; }
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    bool relative() const { return relative_; }
    bool hasStarted() const { return started_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return completed_; }
    // Still in the system: not finished, killed, or dropped for a dead target.
    bool isActive() const;
    // Seconds run since creation, pauses left out, the delay included.
    double elapsed() const { return elapsed_; }
    Object* target() const { return target_.get(); }
    int groupIntId() const { return groupInt_; }
    const std::string& groupStringId() const { return groupString_; }

protected:
    explicit Tween(float duration);

    // When the tween starts: read the start value, resolve a relative end.
    virtual void CaptureStart() {}
    // Write the value for an eased progress (0 = start, 1 = end; may overshoot).
    virtual void ApplyEased(float eased) { (void)eased; }
    // Right before OnComplete (the action of a delayed call).
    virtual void OnFinished() {}

private:
    friend class TweenSystem;
    float EaseAt(float progress) const;
    bool TargetLost() const { return hasTarget_ && !target_; }
    bool Matches(const Object* query) const;

    // What every frame reads comes first, so a step touches as few cache lines as it can.
    int id_ = 0;
    float duration_ = 0;
    float delay_ = 0;
    int loops_ = 1;
    Ease ease_ = Ease::Linear;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool hasTarget_ = false;
    bool started_ = false;
    bool paused_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool relative_ = false;
    bool hasGroupInt_ = false;
    double lastScaled_ = 0;    // clock readings at the last step (or creation)
    double lastUnscaled_ = 0;
    double elapsed_ = 0;
    std::unique_ptr<AnimationCurve> curve_;
    Ref<Object> target_;
    std::function<void()> onUpdate_;

    int groupInt_ = 0;
    std::string groupString_;
    Ref<GameObject> targetOwner_;  // the game object of a component target
    std::function<void()> onStart_, onComplete_, onKill_;
};

}  // namespace eng
