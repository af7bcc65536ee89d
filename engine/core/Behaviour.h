#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

class Collider2D;
class Collision2D;
class Runtime;

// A component with an enabled switch and the life-cycle steps the runtime calls.
class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Life cycle (see docs/engine.md for the order).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts go to every component of an active object, enabled or not. The base
    // versions mark the behaviour as not hearing that call (see silent()).
    virtual void OnTriggerEnter2D(Collider2D&);
    virtual void OnTriggerStay2D(Collider2D&);
    virtual void OnTriggerExit2D(Collider2D&);
    virtual void OnCollisionEnter2D(Collision2D&);
    virtual void OnCollisionStay2D(Collision2D&);
    virtual void OnCollisionExit2D(Collision2D&);
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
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
    int routineCount_ = 0;
    unsigned silent_ = 0;
};

}  // namespace eng
