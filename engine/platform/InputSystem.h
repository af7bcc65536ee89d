#pragma once
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vector2.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Touch.h"

namespace eng {

// Holds the input of the frame. Sources write the next state; at the start of each frame
// it becomes current and the previous one is kept, so "down" and "up" are the changes
// between the two snapshots.
class InputSystem : public RuntimeSystem {
public:
    struct State {
        std::unordered_map<std::string, float> axes;
        std::unordered_set<std::string> buttons;  // held
        std::bitset<kKeyCodeLimit> keys;           // held
        std::vector<Touch> touches;
        Vector2 mousePosition;
        std::array<bool, 3> mouseButtons{};
        Vector2 scrollDelta;                 // summed until the next snapshot
        std::optional<TouchPhase> stickPhase;  // the joystick's finger, when it follows one
    };

    static constexpr int kOrder = -1000;
    int Order() const override { return kOrder; }
    void OnFrameBegin() override;

    State& next() { return next_; }
    const State& current() const { return current_; }
    const State& previous() const { return previous_; }

private:
    State next_;
    State current_;
    State previous_;
};

}  // namespace eng
