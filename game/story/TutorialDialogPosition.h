#pragma once

namespace game {

// Where a tutorial description or a speech line sits on the screen.
enum class TutorialDialogPosition : int {
    Top = 0,
    Mid = 1,
    Bottom = 2,
};

}  // namespace game
