#pragma once

namespace eng {

// What a sequence does at its end: stop (None), hold the last frame while it stays
// playing (Hold), or start over (Loop).
enum class SequenceWrapMode { None = 0, Hold = 1, Loop = 2 };

}  // namespace eng
