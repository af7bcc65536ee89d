#pragma once

namespace eng {

// An engine system stepped by the runtime at fixed points of the frame
// (physics, animators, tweens, cameras, scene activation...).
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    virtual void OnFrameBegin() {}    // after time advances: input snapshot
    virtual void OnFixedStep() {}     // after FixedUpdate: physics
    virtual void OnAfterUpdate() {}   // after Update, routines and invokes: animators, tweens
    virtual void OnAfterLateUpdate() {}  // cameras, visibility, drawing
    virtual void OnEndOfFrame() {}    // after deferred destroys: scene activation
    virtual void OnShutdown() {}      // the runtime is going away
};

}  // namespace eng
