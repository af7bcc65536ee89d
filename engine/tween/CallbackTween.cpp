/*
 * Runs a stored action when the tween finishes; an empty action is skipped.
 */
#include "engine/tween/CallbackTween.h"

#include <utility>

namespace eng {

CallbackTween::CallbackTween(float seconds, std::function<void()> action)
    : Tween(seconds), action_(std::move(action)) {}

void CallbackTween::OnFinished() {
    if (action_) action_();
}

}  // namespace eng
