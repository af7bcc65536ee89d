/*
 * Keeps a behaviour's enabled switch in step with its OnEnable and OnDisable calls, and passes
 * routines and delayed calls on to the current Runtime, which holds and runs them. Starting work
 * uses Runtime::Current, while stopping and asking use TryCurrent and do nothing, or answer false,
 * when there is no runtime. Delayed calls are found by name through the type registry before they
 * reach the runtime.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

Behaviour::~Behaviour() {
    // A negative index means the runtime never filed this behaviour, so there is nothing to take
    // out.
    if (runtimeIndex_ >= 0) {
        if (Runtime* rt = Runtime::TryCurrent()) rt->UnregisterBehaviour(*this);
    }
}

void Behaviour::OnTriggerEnter2D(Collider2D&) { MarkSilent(kSilentTriggerEnter); }
void Behaviour::OnTriggerStay2D(Collider2D&) { MarkSilent(kSilentTriggerStay); }
void Behaviour::OnTriggerExit2D(Collider2D&) { MarkSilent(kSilentTriggerExit); }
void Behaviour::OnCollisionEnter2D(Collision2D&) { MarkSilent(kSilentCollisionEnter); }
void Behaviour::OnCollisionStay2D(Collision2D&) { MarkSilent(kSilentCollisionStay); }
void Behaviour::OnCollisionExit2D(Collision2D&) { MarkSilent(kSilentCollisionExit); }

void Behaviour::MarkSilent(unsigned bit) {
    // A repeated call leaves the version alone, so a changed version means that some behaviour
    // gained a new bit.
    if ((silent_ & bit) != 0) return;
    silent_ |= bit;
    ++silenceVersion_;
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && IsAlive() && gameObject().activeInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The new value is already stored; without an awoken behaviour on an active object that is not
    // being destroyed, no callback runs here.
    if (!IsAlive() || !awoken_ || !gameObject().activeInHierarchy() || gameObject().isDestroying()) return;
    if (value && !onEnabled_) {
        // Set before the callback, so a SetEnabled(false) made inside OnEnable still gets its
        // matching OnDisable.
        onEnabled_ = true;
        if (!started_) Runtime::Current().QueueStart(*this);
        OnEnable();
    } else if (!value && onEnabled_) {
        onEnabled_ = false;
        OnDisable();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!IsAlive() || !gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the the game object '" + gameObject().name +
                   "' is inactive!");
        return {};
    }
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->StopRoutine(handle);
    // This overload also clears the caller's handle, even without a runtime; the const one leaves
    // the handle as it is.
    handle.reset();
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->StopRoutine(handle);
}

void Behaviour::StopAllRoutines() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->StopRoutinesOf(*this);
}

namespace {
const MethodInfo* FindInvokable(const Behaviour& b, std::string_view methodName) {
    const TypeInfo* t = TypeRegistry::Get().TypeOf(b);
    // An unregistered type and an unknown method both end as null with a warning, and the callers
    // then schedule nothing.
    const MethodInfo* m = t ? t->FindMethod(methodName) : nullptr;
    if (!m) {
        Log::Warning("Trying to Invoke method: " + (t ? t->name : std::string("?")) + "." + std::string(methodName) +
                     " couldn't be called.");
    }
    return m;
}
}  // namespace

void Behaviour::Invoke(std::string_view methodName, float delay) {
    if (const MethodInfo* m = FindInvokable(*this, methodName)) {
        Runtime::Current().AddInvoke(*this, *m, std::string(methodName), delay, -1.0f);
    }
}

void Behaviour::InvokeRepeating(std::string_view methodName, float delay, float repeatRate) {
    if (const MethodInfo* m = FindInvokable(*this, methodName)) {
        // A rate of zero or less becomes -1, the value Invoke passes, so a delay of 2 with a rate
        // of 0 schedules the same as Invoke with a delay of 2.
        Runtime::Current().AddInvoke(*this, *m, std::string(methodName), delay, repeatRate > 0 ? repeatRate : -1.0f);
    }
}

void Behaviour::CancelInvoke() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->CancelInvokes(*this, "");
}

void Behaviour::CancelInvoke(std::string_view methodName) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->CancelInvokes(*this, methodName);
}

bool Behaviour::IsInvoking() const {
    Runtime* rt = Runtime::TryCurrent();
    return rt && rt->IsInvoking(*this, "");
}

bool Behaviour::IsInvoking(std::string_view methodName) const {
    Runtime* rt = Runtime::TryCurrent();
    return rt && rt->IsInvoking(*this, methodName);
}

}  // namespace eng
