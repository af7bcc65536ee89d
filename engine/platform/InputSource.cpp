/*
 * Writes input into the InputSystem's next state, which readers see only once a new frame begins.
 * Each change looks that state up anew and does nothing without a runtime. Buttons, keys, axes and
 * touches persist across frames until overwritten, while scrolling is summed and starts again each
 * frame.
 */
#include "engine/platform/InputSource.h"

#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/platform/InputSystem.h"

namespace eng {

namespace {
// Without a runtime there is nothing to feed.
InputSystem::State* Next() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? &rt->System<InputSystem>().next() : nullptr;
}
bool ValidKey(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCodeLimit; }
}  // namespace

void InputSource::PressButton(std::string_view name) {
    if (auto* s = Next()) s->buttons.insert(std::string(name));
}

void InputSource::ReleaseButton(std::string_view name) {
    if (auto* s = Next()) s->buttons.erase(std::string(name));
}

void InputSource::SetAxis(std::string_view name, float value) {
    // NaN is the one value unequal to itself; it is replaced first because comparisons cannot
    // clamp it.
    if (value != value) value = 0.0f;
    if (auto* s = Next()) s->axes[std::string(name)] = Mathf::Clamp(value, -1.0f, 1.0f);
}

void InputSource::PressKey(KeyCode key) {
    // bitset::set throws on an index beyond its size, so invalid keys stop here.
    if (!ValidKey(key)) return;
    if (auto* s = Next()) s->keys.set(static_cast<size_t>(key));
}

void InputSource::ReleaseKey(KeyCode key) {
    if (!ValidKey(key)) return;
    if (auto* s = Next()) s->keys.reset(static_cast<size_t>(key));
}

void InputSource::SetTouches(std::vector<Touch> touches) {
    if (auto* s = Next()) s->touches = std::move(touches);
}

void InputSource::SetStickTouchPhase(std::optional<TouchPhase> phase) {
    if (auto* s = Next()) s->stickPhase = phase;
}

void InputSource::SetMousePosition(const Vector2& position) {
    if (auto* s = Next()) s->mousePosition = position;
}

void InputSource::PressMouseButton(int button) {
    if (button < 0 || button > 2) return;
    if (auto* s = Next()) s->mouseButtons[static_cast<size_t>(button)] = true;
}

void InputSource::ReleaseMouseButton(int button) {
    if (button < 0 || button > 2) return;
    if (auto* s = Next()) s->mouseButtons[static_cast<size_t>(button)] = false;
}

void InputSource::Scroll(const Vector2& delta) {
    // Two events of 1 and 2 within a frame arrive as 3.
    if (auto* s = Next()) s->scrollDelta = s->scrollDelta + delta;
}

void InputSource::ReleaseAll() {
    if (auto* s = Next()) {
        // Keeps the pointer where it is, as resetting it would show up as movement on the mouse
        // axes.
        const Vector2 mouse = s->mousePosition;
        *s = InputSystem::State{};
        s->mousePosition = mouse;
    }
}

}  // namespace eng
