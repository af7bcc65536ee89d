#pragma once

namespace game {

// Marks a text field that names an animator state, for editing tools; no effect in play.
struct StateDrivenAttribute {
    bool HideLabel = false;

    explicit StateDrivenAttribute(bool hideLabel = false) : HideLabel(hideLabel) {}
};

}  // namespace game
