#pragma once

namespace eng {

// The clock a sequence player runs on.
enum class SequenceUpdateMode { ScaledTime = 0, UnscaledTime = 1 };

}  // namespace eng
