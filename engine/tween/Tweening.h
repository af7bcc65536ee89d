#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace eng {

class Object;
class Transform;

// The tween engine's entry points. Every function returns the new tween for chaining:
//   tween::Scale(panel, Vector3(1, 1, 1), 0.2f).SetEase(Ease::InExpo).SetUpdate(true);
// Default: scaled time, linear ease, no delay, one loop. Tweens advance once per frame
// after Update, routines, invokes and the animators (TweenSystem). The start value is
// read when the tween starts, after its delay.
namespace tween {

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                    std::same_as<T, Color>;

// Adds a tween to the current runtime's tween system.
Tween& Start(std::unique_ptr<Tween> tween);

// Any value through a getter and a setter; T comes from `end`. No target is set: give
// one with SetTarget when the setter touches an object that may die.
template <Tweenable T>
Tween& To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
          T end, float duration) {
    return Start(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}

// Shortcuts on a transform take it as their target.
Tween& Move(Transform& t, const Vector3& end, float duration);  // world position
Tween& MoveX(Transform& t, float end, float duration);
Tween& MoveY(Transform& t, float end, float duration);
Tween& LocalMove(Transform& t, const Vector3& end, float duration);
Tween& LocalMoveX(Transform& t, float end, float duration);
Tween& LocalMoveY(Transform& t, float end, float duration);
Tween& Scale(Transform& t, const Vector3& end, float duration);  // local scale
Tween& Scale(Transform& t, float end, float duration);           // uniform
Tween& ScaleX(Transform& t, float end, float duration);
Tween& ScaleY(Transform& t, float end, float duration);

enum class RotateMode : int {
    Fast = 0,           // the shortest way to the end orientation (each angle moves at most 180)
    FastBeyond360 = 1,  // the angles as given, so 360 turns a full circle
};
// Euler angles in degrees, world rotation. With SetRelative the angles are added to the
// start (as FastBeyond360).
Tween& Rotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween& LocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);

// Out by `punch` and back with the Punch curve: local position / local scale, relative
// to the value read when the tween starts, which is also where it ends.
Tween& PunchPosition(Transform& t, const Vector3& punch, float duration);
Tween& PunchScale(Transform& t, const Vector3& punch, float duration);

// A float from `from` to `to`, handed to onUpdate at every step (from is fixed, not read).
Tween& Value(float from, float to, float duration, std::function<void(float)> onUpdate);

// Calls fn after `seconds` (scaled unless SetUpdate(true)); OnComplete runs after it.
// Give a target with SetTarget so KillTarget of that object cancels the call.
Tween& DelayedCall(float seconds, std::function<void()> fn);

// Control. A completing kill (complete = true) jumps to the end value, calls OnComplete
// then OnKill; a plain kill calls OnKill only. Safe from inside any tween callback.
bool Kill(int id, bool complete = false);                   // automatic id or int group id
int Kill(const std::string& groupId, bool complete = false);  // string group id
// Tweens whose target is `target`; for a game object also those on its components.
int KillTarget(const Object* target, bool complete = false);
int KillAll(bool complete = false);
bool Complete(int id);
bool Pause(int id);
bool Play(int id);

// Running or waiting in its delay (false once complete, killed or its target gone).
bool IsTweening(int id);
bool IsTweening(const std::string& groupId);
bool IsTweening(const Object* target);
// The live tween with this automatic id, or null.
Tween* Find(int id);
int ActiveCount();

}  // namespace tween
}  // namespace eng
