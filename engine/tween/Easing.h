#pragma once

namespace eng {

// Ease curves of the tween engine. The numbers are stable: content stores them.
enum class Ease : int {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InExpo = 10,
    OutExpo = 11,
    InOutExpo = 12,
    InBack = 13,
    OutBack = 14,
    InOutBack = 15,
    InElastic = 16,
    OutElastic = 17,
    InOutElastic = 18,
    // Out to the full offset and back: 0 at both ends, 1 at its peak.
    Punch = 19,
};

// The curves as functions of progress 0..1 (clamped). Every curve but Punch gives
// exactly 0 at 0 and exactly 1 at 1; Punch gives 0 at both ends.
class Easing {
public:
    static float Evaluate(Ease ease, float t);
    // Where Punch reaches its peak of 1.
    static constexpr float kPunchPeak = 0.125f;
};

}  // namespace eng
