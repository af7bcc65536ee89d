#pragma once
#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace eng {

struct RoutineTask;

// A frame-stepped routine: a member function returning Routine, started with
// Behaviour::StartRoutine, that co_awaits the waits below or another Routine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle handle() const { return h_; }

    // Nested: co_await Other() runs the other routine at once up to its first wait.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle h_;
};

enum class RoutineWait { None, NextFrame, Seconds, Realtime, Until, While, FixedUpdate };

struct RoutineTask {
    Routine root;
    class Behaviour* owner = nullptr;
    std::shared_ptr<struct LifeBlock> ownerLife;
    std::coroutine_handle<> leaf;
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    std::function<bool()> predicate;
    long long waitFrame = 0;
    long long seq = 0;  // start order
    int filedIn = 0;    // the scheduler's queue holding it (RoutineScheduler::Queue)
    bool running = false;
    bool done = false;
    bool stopped = false;
    bool failed = false;  // ended by an exception: no routine awaiting it runs on
};

// Refers to a started routine; empty or finished handles are harmless to stop.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> t) : task_(std::move(t)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    void reset() { task_.reset(); }
    std::shared_ptr<RoutineTask> lock() const { return task_.lock(); }

private:
    std::weak_ptr<RoutineTask> task_;
};

namespace detail {
// Records the wait on the routine's task; the runtime resumes it when it is over.
void SuspendOn(Routine::Handle h, RoutineWait wait, double amount, std::function<bool()> pred);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, RoutineWait::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

// Scaled seconds: paused by a time scale of 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, RoutineWait::Seconds, seconds, {}); }
    void await_resume() const noexcept {}
};

// Unscaled seconds: runs on while the game is paused.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, RoutineWait::Realtime, seconds, {}); }
    void await_resume() const noexcept {}
};

// Checked once per frame after Update, from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, RoutineWait::Until, 0, predicate); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, RoutineWait::While, 0, predicate); }
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step's physics.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, RoutineWait::FixedUpdate, 0, {}); }
    void await_resume() const noexcept {}
};

// co_await an asynchronous operation (scene load, bundle request) until it is done.
template <class T>
    requires std::derived_from<T, AsyncOperation>
WaitUntil operator co_await(const std::shared_ptr<T>& op) {
    std::shared_ptr<AsyncOperation> keep = op;
    return WaitUntil{[keep] { return !keep || keep->isDone(); }};
}

}  // namespace eng
