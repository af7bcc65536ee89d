#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace eng {
class Object;
}

namespace game {

// The delayed calls an ability still waits on. Every one is kept, so a second use does not
// orphan the first and a disabled ability cancels them all.
class PendingCalls {
public:
    PendingCalls() = default;
    PendingCalls(const PendingCalls&) = delete;
    PendingCalls& operator=(const PendingCalls&) = delete;

    // Scaled seconds; the call goes with `target`. Returns the tween id.
    int Schedule(float seconds, eng::Object* target, std::function<void()> fn);
    void CancelAll();
    int Count() const { return static_cast<int>(_ids->size()); }
    int LastId() const { return _ids->empty() ? 0 : _ids->back(); }

private:
    // Shared with the calls, which drop their own id when they fire.
    std::shared_ptr<std::vector<int>> _ids = std::make_shared<std::vector<int>>();
};

}  // namespace game
