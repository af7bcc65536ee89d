#pragma once

namespace game {

// Test-only. Singleton registrations and event subscriptions live in static
// members, so they outlive the runtime that filled them. A test that starts a
// fresh runtime calls TestReset::All() first; the game itself never resets.
class TestReset {
public:
    using ResetFn = void (*)();

    // Each singleton type adds its own reset the first time it is used.
    static void Add(ResetFn fn);
    // Every singleton type's state and every event subscription.
    static void All();
};

}  // namespace game
