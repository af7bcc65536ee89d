#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Log::Error("Exception in routine");
    }
    if (task) task->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = h_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = h_;
    return h_;
}

bool RoutineHandle::running() const {
    auto t = task_.lock();
    return t && !t->done && !t->stopped;
}

namespace detail {
void SuspendOn(Routine::Handle h, RoutineWait wait, double amount, std::function<bool()> pred) {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    Runtime& rt = Runtime::Current();
    task->leaf = h;
    task->wait = wait;
    task->waitFrame = rt.time().frameCount;
    task->predicate = std::move(pred);
    if (wait == RoutineWait::Seconds) task->until = rt.time().time + amount;
    if (wait == RoutineWait::Realtime) task->until = rt.time().unscaledTime + amount;
    if (wait == RoutineWait::FixedUpdate) task->until = static_cast<double>(rt.time().fixedGeneration);
}
}  // namespace detail

}  // namespace eng
