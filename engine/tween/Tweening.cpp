/*
 * Offers the tween functions that game code calls: each builds a tween from a getter, a setter and
 * an end value, registers it with the current runtime's TweenSystem and returns it for chaining.
 * Transform tweens pass through TransformTween or RotateTween into OnTransform, which sets the
 * target. The control functions at the end forward to the same system.
 */
#include "engine/tween/Tweening.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/CallbackTween.h"
#include "engine/tween/TweenSystem.h"

namespace eng::tween {

namespace {

// Looked up on each call, so nothing here holds on to a system whose runtime has been replaced.
TweenSystem& Sys() { return Runtime::Current().System<TweenSystem>(); }

Tween& OnTransform(Transform& t, std::unique_ptr<Tween> tw) {
    Tween& made = Start(std::move(tw));
    // The getters and setters capture a plain Transform pointer. They depend on this target:
    // Advance drops a tween with a lost target before it calls them. Chaining SetTarget with
    // another object would take that protection away.
    made.SetTarget(&t);
    return made;
}

template <class T>
Tween& TransformTween(Transform& t, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    return OnTransform(t, std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end, duration));
}

// A rotation tween over Euler angles; Fast turns each angle the short way.
Tween& RotateTween(Transform& tr, const Vector3& endEuler, float duration, RotateMode mode, bool local) {
    Transform* t = &tr;
    // The start angles are read when the tween starts, in the space chosen by the flag.
    auto get = [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); };
    auto set = [t, local](Vector3 e) {
        if (local) {
            t->SetLocalRotation(Quaternion::Euler(e));
        } else {
            t->SetRotation(Quaternion::Euler(e));
        }
    };
    auto tw = std::make_unique<ValueTween<Vector3>>(get, set, endEuler, duration);
    // The hook is stored in the tween it points to, and moving the unique_ptr leaves the tween at
    // its address, so the pointer lasts as long as the hook.
    ValueTween<Vector3>* raw = tw.get();
    if (mode == RotateMode::Fast) {
        raw->SetStartHook([raw](Vector3& start, Vector3& end) {
            // Checked in the hook because SetRelative is chained after creation. A relative turn
            // keeps its whole offset, so 360 degrees stays a full turn.
            if (raw->relative()) return;
            // From 350 to 10 the shortest difference is 20, so the end becomes 370 and the angle
            // rises by 20 instead of falling by 340.
            end = Vector3(start.x + Mathf::DeltaAngle(start.x, end.x), start.y + Mathf::DeltaAngle(start.y, end.y),
                          start.z + Mathf::DeltaAngle(start.z, end.z));
        });
    }
    return OnTransform(tr, std::move(tw));
}

}  // namespace

// The system takes ownership; the reference is meant for chaining, and the id is what to keep.
Tween& Start(std::unique_ptr<Tween> tween) { return Sys().Add(std::move(tween)); }

Tween& Move(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return TransformTween<Vector3>(
        t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, end, duration);
}

Tween& MoveX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return TransformTween<float>(
        t, [p] { return p->position().x; },
        [p](float v) {
            // The position is read again on each write and only x replaced, so a MoveY or other
            // code can change the remaining axes meanwhile.
            Vector3 q = p->position();
            q.x = v;
            p->SetPosition(q);
        },
        end, duration);
}

Tween& MoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return TransformTween<float>(
        t, [p] { return p->position().y; },
        [p](float v) {
            Vector3 q = p->position();
            q.y = v;
            p->SetPosition(q);
        },
        end, duration);
}

Tween& LocalMove(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return TransformTween<Vector3>(
        t, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, end, duration);
}

Tween& LocalMoveX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return TransformTween<float>(
        t, [p] { return p->localPosition().x; },
        [p](float v) {
            // Works on the local position, so a moving parent still carries the object along while
            // x is tweened.
            Vector3 q = p->localPosition();
            q.x = v;
            p->SetLocalPosition(q);
        },
        end, duration);
}

Tween& LocalMoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return TransformTween<float>(
        t, [p] { return p->localPosition().y; },
        [p](float v) {
            Vector3 q = p->localPosition();
            q.y = v;
            p->SetLocalPosition(q);
        },
        end, duration);
}

Tween& Scale(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return TransformTween<Vector3>(
        t, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, end, duration);
}

// Sets the three axes to one value; an uneven start scale evens out only as the tween reaches its
// end.
Tween& Scale(Transform& t, float end, float duration) { return Scale(t, Vector3(end, end, end), duration); }

Tween& ScaleX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return TransformTween<float>(
        t, [p] { return p->localScale().x; },
        [p](float v) {
            // Only x is replaced, which lets ScaleX and ScaleY run together with different
            // durations or eases.
            Vector3 q = p->localScale();
            q.x = v;
            p->SetLocalScale(q);
        },
        end, duration);
}

Tween& ScaleY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return TransformTween<float>(
        t, [p] { return p->localScale().y; },
        [p](float v) {
            Vector3 q = p->localScale();
            q.y = v;
            p->SetLocalScale(q);
        },
        end, duration);
}

Tween& Rotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    return RotateTween(t, endEuler, duration, mode, false);
}

Tween& LocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    return RotateTween(t, endEuler, duration, mode, true);
}

Tween& PunchPosition(Transform& t, const Vector3& punch, float duration) {
    // The relative end is start plus punch, and the Punch ease returns to 0, so the object comes
    // back to its start. From x = 5 with a punch of 2 it peaks at 7 after an eighth of the
    // duration, then swings to about 4.71. Choosing another ease afterwards would leave it at the
    // offset.
    return LocalMove(t, punch, duration).SetRelative().SetEase(Ease::Punch);
}

Tween& PunchScale(Transform& t, const Vector3& punch, float duration) {
    // The punch is added to the scale, not multiplied: 0.2 on a scale of 1 peaks at 1.2.
    return Scale(t, punch, duration).SetRelative().SetEase(Ease::Punch);
}

Tween& Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // The getter returns the fixed start instead of reading an object. No target is set, so
    // whatever onUpdate captures must outlive the tween, unless the caller chains SetTarget or
    // kills it in time.
    return Start(std::make_unique<ValueTween<float>>([from] { return from; }, std::move(onUpdate), to, duration));
}

Tween& DelayedCall(float seconds, std::function<void()> fn) {
    // Being a tween, the call can be killed, paused or grouped by id like the others. It has no
    // target until the caller chains SetTarget, and until then KillTarget does not find it.
    return Start(std::make_unique<CallbackTween>(seconds, std::move(fn)));
}

bool Kill(int id, bool complete) { return Sys().Kill(id, complete); }
int Kill(const std::string& groupId, bool complete) { return Sys().Kill(groupId, complete); }
int KillTarget(const Object* target, bool complete) { return Sys().KillTarget(target, complete); }
int KillAll(bool complete) { return Sys().KillAll(complete); }
bool Complete(int id) { return Sys().Complete(id); }
bool Pause(int id) { return Sys().Pause(id); }
bool Play(int id) { return Sys().Play(id); }
bool IsTweening(int id) { return Sys().IsTweening(id); }
bool IsTweening(const std::string& groupId) { return Sys().IsTweening(groupId); }
bool IsTweening(const Object* target) { return Sys().IsTweening(target); }
// The pointer is good for immediate use only: once the tween ends, the next compaction frees it.
// Look it up again by id later.
Tween* Find(int id) { return Sys().Find(id); }
int ActiveCount() { return Sys().activeCount(); }

}  // namespace eng::tween
