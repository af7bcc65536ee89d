#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

class Collider2D;
class Collision2D;
class Runtime;

// A component with an enabled switch and the life-cycle steps the runtime calls.
class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    // The component as a behaviour, or null: the walks over every component ask this often,
    // and a dynamic_cast there costs more than the walk.
    static Behaviour* Of(Component* c) { return c && c->isBehaviour_ ? static_cast<Behaviour*>(c) : nullptr; }
    static const Behaviour* Of(const Component* c) {
        return c && c->isBehaviour_ ? static_cast<const Behaviour*>(c) : nullptr;
    }
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Life cycle; "rule N" is the numbered rule of the life cycle in docs/engine.md.
    // First activation of the object, before OnEnable; the object is active (rules 1, 2).
    virtual void Awake() {}
    // Became enabled on an active object; after Awake, at once within the call that enabled it (rules 1, 4).
    virtual void OnEnable() {}
    // Once, before the first Update and the first fixed step, in the frame's own time (rule 3).
    virtual void Start() {}
    // Every frame while started, enabled and active (rule 8).
    virtual void Update() {}
    // Every frame after every Update, routine, invoke, animator and tween (rule 8).
    virtual void LateUpdate() {}
    // Every fixed step while started, enabled and active; deltaTime is the fixed step (rule 8).
    virtual void FixedUpdate() {}
    // Disabled, or its object deactivated or destroyed; routines already stopped on deactivation (rules 4, 5).
    virtual void OnDisable() {}
    // At the end of the frame of a Destroy (or at once by DestroyImmediate), after OnDisable (rule 5).
    virtual void OnDestroy() {}

    // Contacts go to every component of an active object, enabled or not, after the physics
    // step. The base versions mark the behaviour as not hearing that call (see silent()).
    virtual void OnTriggerEnter2D(Collider2D&);
    virtual void OnTriggerStay2D(Collider2D&);
    virtual void OnTriggerExit2D(Collider2D&);
    virtual void OnCollisionEnter2D(Collision2D&);
    virtual void OnCollisionStay2D(Collision2D&);
    virtual void OnCollisionExit2D(Collision2D&);
    // A sprite renderer on the object was first seen / no longer seen by a camera, after LateUpdate.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // To every awoken component of an active object, enabled or not, in creation order (rule 7).
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    // To every awoken component, in creation order, before everything is destroyed (rule 6).
    virtual void OnApplicationQuit() {}
    // A particle system on the object stopped and its stop action is Callback; enabled or not.
    virtual void OnParticleSystemStopped() {}

    // Routines: the body runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls a registered method of this component by name after scaled seconds.
    void Invoke(std::string_view methodName, float delay);
    void InvokeRepeating(std::string_view methodName, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view methodName) const;

    // Calls known to be the do-nothing base versions: each base version sets its bit when
    // first called, so the engine stops calling it (a behaviour that overrides one of them
    // must not call the base version).
    enum Silent : unsigned {
        kSilentTriggerEnter = 1u << 0,
        kSilentTriggerStay = 1u << 1,
        kSilentTriggerExit = 1u << 2,
        kSilentCollisionEnter = 1u << 3,
        kSilentCollisionStay = 1u << 4,
        kSilentCollisionExit = 1u << 5,
    };
    unsigned silent() const { return silent_; }
    // Bumped whenever any behaviour gains a silent bit (bits are only ever added).
    static unsigned long long silenceVersion() { return silenceVersion_; }

    // The per-frame calls a behaviour's type overrides: the runtime walks only those.
    enum FrameCall : unsigned {
        kCallsUpdate = 1u << 0,
        kCallsLateUpdate = 1u << 1,
        kCallsFixedUpdate = 1u << 2,
        kCallsAll = kCallsUpdate | kCallsLateUpdate | kCallsFixedUpdate,
    };
    // Worked out from T where it is made (AddComponent<T>, the type registry); a behaviour
    // made any other way gets every call.
    template <class T>
    static constexpr unsigned FrameCallsOf() {
        // A name T cannot reach (declared private on the way) counts as overridden.
        constexpr bool baseUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; };
        constexpr bool baseLate = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>; };
        constexpr bool baseFixed = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>; };
        return (baseUpdate ? 0u : kCallsUpdate) | (baseLate ? 0u : kCallsLateUpdate) | (baseFixed ? 0u : kCallsFixedUpdate);
    }
    unsigned frameCalls() const { return frameCalls_; }
    // Before the behaviour is awoken only (the runtime files it in its walks then).
    void SetFrameCalls(unsigned calls) {
        if (runtimeIndex_ < 0) frameCalls_ = calls & kCallsAll;
    }
    // The contact calls T leaves to the base versions, known silent before any is called (so
    // an object whose behaviours hear no stays is known as such before its first contact).
    template <class T>
    static constexpr unsigned ContactSilenceOf() {
        constexpr bool te = requires { requires std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Behaviour::*)(Collider2D&)>; };
        constexpr bool ts = requires { requires std::is_same_v<decltype(&T::OnTriggerStay2D), void (Behaviour::*)(Collider2D&)>; };
        constexpr bool tx = requires { requires std::is_same_v<decltype(&T::OnTriggerExit2D), void (Behaviour::*)(Collider2D&)>; };
        constexpr bool ce = requires { requires std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Behaviour::*)(Collision2D&)>; };
        constexpr bool cs = requires { requires std::is_same_v<decltype(&T::OnCollisionStay2D), void (Behaviour::*)(Collision2D&)>; };
        constexpr bool cx = requires { requires std::is_same_v<decltype(&T::OnCollisionExit2D), void (Behaviour::*)(Collision2D&)>; };
        return (te ? kSilentTriggerEnter : 0u) | (ts ? kSilentTriggerStay : 0u) | (tx ? kSilentTriggerExit : 0u) |
               (ce ? kSilentCollisionEnter : 0u) | (cs ? kSilentCollisionStay : 0u) | (cx ? kSilentCollisionExit : 0u);
    }
    // What T's type says of its calls, for a T just made (AddComponent<T>, the type registry).
    template <class T>
    static void ApplyTypeCalls(T& made) {
        made.SetFrameCalls(FrameCallsOf<T>());
        static_cast<Behaviour&>(made).silent_ |= ContactSilenceOf<T>();
    }

    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }

private:
    friend class GameObject;
    friend class Hierarchy;
    friend class Runtime;
    void MarkSilent(unsigned bit);

    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool startQueued_ = false;
    int runtimeIndex_ = -1;
    int walkIndex_[3] = {-1, -1, -1};  // slots in the runtime's Update, LateUpdate, FixedUpdate walks
    unsigned frameCalls_ = kCallsAll;
    int routineCount_ = 0;
    // This behaviour's routines in start order (finished ones are dropped now and then), so
    // stopping them never looks at anyone else's.
    std::vector<std::shared_ptr<RoutineTask>> routines_;
    unsigned silent_ = 0;
    static inline unsigned long long silenceVersion_ = 1;
};

}  // namespace eng
