/*
 * Links nested coroutines into one task and records what that task waits for. Awaiting a child
 * gives it the parent's task and makes it the leaf, the innermost frame, which is the one resumed
 * later. A wait goes through SuspendOn, which writes the leaf, the kind of wait and its deadline
 * to the task. When a child ends normally, the final awaiter makes its parent the leaf again and
 * resumes it; when the root ends, the task is marked done.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/core/Runtime.h"

namespace eng {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // A Routine owns its frame alone, so the old frame goes first and the source is emptied to
        // prevent a second destroy.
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
    // A failed or stopped routine ends the routines awaiting it too: none runs past its co_await.
    if (p.continuation && p.task && (p.task->failed || p.task->stopped)) return std::noop_coroutine();
    if (p.continuation) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "an exception";
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner = "no owner";
    if (task && task->owner && task->ownerLife && task->ownerLife->alive) {
        const TypeInfo* type = TypeRegistry::Get().TypeOf(*task->owner);
        owner = "'" + task->owner->gameObject().name + "' (" + (type ? type->name : std::string("Behaviour")) + ")";
    }
    Log::Error("Exception in routine of " + owner + ": " + what + "; the routine and those awaiting it end");
    if (task) {
        // The stopped flag makes the runtime free the whole chain, from the root frame down, once
        // this resume returns.
        task->failed = true;
        task->stopped = true;
    }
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
    // Stores the count of fixed walks so far: with 4 stored, the walk numbered 5 resumes the
    // routine.
    if (wait == RoutineWait::FixedUpdate) task->until = static_cast<double>(rt.time().fixedGeneration);
}
}  // namespace detail

}  // namespace eng
