#pragma once

namespace eng {

// What an activation track leaves its object as when the sequence stops.
enum class PostPlaybackState { Active = 0, Inactive = 1, Revert = 2, LeaveAsIs = 3 };

}  // namespace eng
