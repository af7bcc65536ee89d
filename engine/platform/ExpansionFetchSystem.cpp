/*
 * Stamps each fetch answer with the frame it came in on and completes its request at the start of
 * a later one, so callers can attach callbacks first.
 */
#include "engine/platform/ExpansionFetchSystem.h"

#include <utility>

#include "engine/core/Runtime.h"

namespace eng {

void ExpansionFetchSystem::Deliver(std::shared_ptr<ExpansionFetchRequest> request,
                                   ExpansionFetchRequest::Result result) {
    pending_.push_back({std::move(request), result, Runtime::Current().time().frameCount});
}

void ExpansionFetchSystem::OnFrameBegin() {
    if (pending_.empty()) return;
    const long long frame = Runtime::Current().time().frameCount;
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& p : pending_) (p.frame < frame ? due : later).push_back(std::move(p));
    // The new list is in place before any Finish runs, so a callback's Deliver cannot disturb the
    // loop.
    pending_ = std::move(later);
    // A completion callback may ask again: that request waits for a later frame.
    for (Pending& p : due) p.request->Finish(p.result);
}

void ExpansionFetchSystem::OnShutdown() { pending_.clear(); }

}  // namespace eng
