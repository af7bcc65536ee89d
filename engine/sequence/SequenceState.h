/*
 * The playback states of a sequence player, which begins as Stopped.
 */
#pragma once

namespace eng {

enum class SequenceState { Stopped = 0, Playing = 1, Paused = 2 };

}  // namespace eng
