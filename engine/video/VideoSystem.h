#pragma once
#include <vector>

#include "engine/core/RefList.h"
#include "engine/core/RuntimeSystem.h"

namespace eng {

class VideoPlayer;

// Steps the enabled video players at the start of each frame, after input: first every
// play head, then the preparations that are due, so a video that starts playing when its
// preparation completes begins that frame at time 0.
class VideoSystem : public RuntimeSystem {
public:
    static constexpr int kOrder = 10;
    int Order() const override { return kOrder; }
    void OnFrameBegin() override;

    void Add(VideoPlayer& player);
    int count() const { return static_cast<int>(players_.size()); }

private:
    RefList<VideoPlayer> players_;
};

}  // namespace eng
