#pragma once
#include <functional>
#include <vector>

#include "engine/core/RuntimeSystem.h"

namespace eng {

// Hands platform answers (game services, expansion-file fetches) over at the start of a
// later frame than the one that asked, as a real platform answers.
class PlatformAnswerQueue : public RuntimeSystem {
public:
    void Deliver(std::function<void()> answer);
    int pendingCount() const { return static_cast<int>(pending_.size()); }

    void OnFrameBegin() override;
    void OnShutdown() override;

private:
    struct Pending {
        std::function<void()> answer;
        long long frame;
    };
    std::vector<Pending> pending_;
};

}  // namespace eng
