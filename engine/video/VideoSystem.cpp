#include "engine/video/VideoSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/video/VideoPlayer.h"

namespace eng {

void VideoSystem::Add(VideoPlayer& player) {
    for (const auto& p : players_) {
        if (p.get() == &player) return;
    }
    players_.emplace_back(&player);
}

void VideoSystem::OnFrameBegin() {
    // Listeners may stop, disable or destroy players: walk a copy.
    const std::vector<Ref<VideoPlayer>> snapshot = players_;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (const auto& ref : snapshot) {
        VideoPlayer* p = ref.get();
        if (!p || !p->isActiveAndEnabled()) continue;
        p->StepPlayback(p->timeReference == VideoTimeReference::ScaledTime ? scaled : unscaled);
    }
    for (const auto& ref : snapshot) {
        VideoPlayer* p = ref.get();
        if (!p || !p->isActiveAndEnabled()) continue;
        p->StepPrepare();
    }
    players_.erase(std::remove_if(players_.begin(), players_.end(),
                                  [](const Ref<VideoPlayer>& p) { return !p || !p->isActiveAndEnabled(); }),
                   players_.end());
}

}  // namespace eng
