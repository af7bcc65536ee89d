/*
 * Answers the game's input questions from the two snapshots the InputSystem keeps, current and
 * previous. Buttons, keys and mouse buttons share three templates: Now reads the current snapshot,
 * while Down and Up compare it with the previous one, and the argument's type picks the Held
 * overload that knows the container. Nothing here changes input, so repeated queries within a
 * frame agree. Without a runtime the queries give neutral answers: false, zero or empty.
 */
#include "engine/platform/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Settings.h"

namespace eng {

namespace {

// Null when no runtime is current, so callers test it. Looked up per call, as a kept pointer could
// outlive its runtime.
const InputSystem* Sys() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? &rt->System<InputSystem>() : nullptr;
}

// Keeps bitset::test within its size, since it throws on an index beyond it.
bool ValidKey(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCodeLimit; }

bool Held(const InputSystem::State& s, KeyCode k) { return ValidKey(k) && s.keys.test(static_cast<size_t>(k)); }
bool Held(const InputSystem::State& s, std::string_view button) { return s.buttons.count(std::string(button)) != 0; }
// The range test comes first because the array index itself is unchecked.
bool Held(const InputSystem::State& s, int mouse) {
    return mouse >= 0 && mouse <= 2 && s.mouseButtons[static_cast<size_t>(mouse)];
}

template <class K>
bool Now(K k) {
    const InputSystem* s = Sys();
    return s && Held(s->current(), k);
}
// With the key up in previous and held in current this is true; a frame later both snapshots hold
// it and it is false. A press and release between two snapshots leave no trace.
template <class K>
bool Down(K k) {
    const InputSystem* s = Sys();
    return s && Held(s->current(), k) && !Held(s->previous(), k);
}
template <class K>
bool Up(K k) {
    const InputSystem* s = Sys();
    return s && !Held(s->current(), k) && Held(s->previous(), k);
}

constexpr float kMouseAxisPerPixel = 0.1f;

}  // namespace

float Input::GetAxisRaw(std::string_view name) {
    const InputSystem* s = Sys();
    if (!s) return 0.0f;
    const auto& cur = s->current();
    // An axis set by name wins even at 0, which also replaces the computed mouse axes below.
    if (auto it = cur.axes.find(std::string(name)); it != cur.axes.end()) return it->second;
    // Moving from x 100 to 130 gives 30 * 0.1 = 3, so mouse axes can leave [-1, 1].
    if (name == "Mouse X") return (cur.mousePosition.x - s->previous().mousePosition.x) * kMouseAxisPerPixel;
    if (name == "Mouse Y") return (cur.mousePosition.y - s->previous().mousePosition.y) * kMouseAxisPerPixel;
    if (name == "Mouse ScrollWheel") return cur.scrollDelta.y * kMouseAxisPerPixel;
    return 0.0f;
}

bool Input::GetButton(std::string_view name) { return Now(name); }
bool Input::GetButtonDown(std::string_view name) { return Down(name); }
bool Input::GetButtonUp(std::string_view name) { return Up(name); }

std::optional<TouchPhase> Input::stickTouchPhase() {
    const InputSystem* s = Sys();
    return s ? s->current().stickPhase : std::nullopt;
}

bool Input::GetKey(KeyCode key) { return Now(key); }
bool Input::GetKeyDown(KeyCode key) { return Down(key); }
bool Input::GetKeyUp(KeyCode key) { return Up(key); }

bool Input::anyKey() {
    const InputSystem* s = Sys();
    return s && s->current().keys.any();
}

bool Input::anyKeyDown() {
    const InputSystem* s = Sys();
    // Keeps the bits set now but not before, so a new key counts even while others are held.
    return s && (s->current().keys & ~s->previous().keys).any();
}

bool Input::GetDeveloperKey(KeyCode key) { return Settings::developerKeys() && GetKey(key); }
bool Input::GetDeveloperKeyDown(KeyCode key) { return Settings::developerKeys() && GetKeyDown(key); }
bool Input::GetDeveloperKeyUp(KeyCode key) { return Settings::developerKeys() && GetKeyUp(key); }

int Input::touchCount() {
    const InputSystem* s = Sys();
    return s ? static_cast<int>(s->current().touches.size()) : 0;
}

Touch Input::GetTouch(int index) {
    const int count = touchCount();
    if (index < 0 || index >= count) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" + std::to_string(count) +
                   " touches)");
        Touch none;
        none.fingerId = -1;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    // Sys() cannot be null here: without a runtime the count is 0 and every index was turned away
    // above.
    return Sys()->current().touches[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() {
    const InputSystem* s = Sys();
    return s ? s->current().touches : std::vector<Touch>{};
}

Vector3 Input::mousePosition() {
    const InputSystem* s = Sys();
    return s ? Vector3(s->current().mousePosition.x, s->current().mousePosition.y, 0.0f) : Vector3(0, 0, 0);
}

Vector2 Input::mouseScrollDelta() {
    const InputSystem* s = Sys();
    return s ? s->current().scrollDelta : Vector2(0, 0);
}

bool Input::GetMouseButton(int button) { return Now(button); }
bool Input::GetMouseButtonDown(int button) { return Down(button); }
bool Input::GetMouseButtonUp(int button) { return Up(button); }

}  // namespace eng
