#pragma once

namespace eng {

// The clock a video plays by. Unscaled (the default) keeps a cutscene at its own pace
// through slow motion, hit stop and a paused game, as sound does.
enum class VideoTimeReference { UnscaledTime = 0, ScaledTime = 1 };

}  // namespace eng
