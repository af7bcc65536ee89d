#pragma once
#include <functional>
#include <vector>

namespace eng {

// An engine operation that completes on a later frame (scene load, bundle request).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool failed() const { return failed_; }
    // Scene loads stop at 0.9 progress until this is true.
    bool allowSceneActivation = true;
    int priority = 0;

    // Called once, when the operation completes (at once if it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> fn) {
        if (done_) {
            fn(*this);
        } else {
            completed_.push_back(std::move(fn));
        }
    }

    // For the engine systems that drive operations.
    void SetProgress(float p) { progress_ = p; }
    void Complete(bool failed = false) {
        if (done_) return;
        done_ = true;
        failed_ = failed;
        progress_ = 1.0f;
        auto callbacks = std::move(completed_);
        completed_.clear();
        for (auto& fn : callbacks) fn(*this);
    }

private:
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0.0f;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace eng
