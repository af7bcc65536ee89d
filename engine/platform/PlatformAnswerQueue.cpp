#include "engine/platform/PlatformAnswerQueue.h"

#include <utility>

#include "engine/core/Runtime.h"

namespace eng {

void PlatformAnswerQueue::Deliver(std::function<void()> answer) {
    pending_.push_back({std::move(answer), Runtime::Current().time().frameCount});
}

void PlatformAnswerQueue::OnFrameBegin() {
    if (pending_.empty()) return;
    const long long frame = Runtime::Current().time().frameCount;
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& p : pending_) (p.frame < frame ? due : later).push_back(std::move(p));
    pending_ = std::move(later);
    // An answer may ask again: that answer waits for a later frame.
    for (Pending& p : due) p.answer();
}

void PlatformAnswerQueue::OnShutdown() { pending_.clear(); }

}  // namespace eng
