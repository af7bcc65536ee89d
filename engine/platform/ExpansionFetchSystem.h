#pragma once
#include <memory>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/platform/ExpansionFetchRequest.h"

namespace eng {

// Delivers the answers of expansion-file fetches at the start of a later frame than the
// one that asked, as every platform answer arrives.
class ExpansionFetchSystem : public RuntimeSystem {
public:
    // The answer is already known; it is handed over from the next frame on.
    void Deliver(std::shared_ptr<ExpansionFetchRequest> request, ExpansionFetchRequest::Result result);
    int pendingCount() const { return static_cast<int>(pending_.size()); }

    void OnFrameBegin() override;
    void OnShutdown() override;

private:
    struct Pending {
        std::shared_ptr<ExpansionFetchRequest> request;
        ExpansionFetchRequest::Result result;
        long long frame;
    };
    std::vector<Pending> pending_;
};

}  // namespace eng
