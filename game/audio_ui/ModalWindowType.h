#pragma once

namespace game {

// The button sets of a message window (stored as integers).
enum class ModalWindowType : int {
    YesNo = 0,        // "Yes" and "No"
    YesNoCancel = 1,  // "Yes", "No" and "Cancel"
    Ok = 2,           // "Ok" alone
};

}  // namespace game
