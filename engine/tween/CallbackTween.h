#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace eng {

// A delayed call: a tween with no value whose end runs an action (before OnComplete).
class CallbackTween final : public Tween {
public:
    CallbackTween(float seconds, std::function<void()> action);

protected:
    void OnFinished() override;

private:
    std::function<void()> action_;
};

}  // namespace eng
