/*
 * Each frame the live players are copied into a list of refs. One pass moves the play heads, a
 * second runs the due preparations, and the players no longer active are then dropped.
 */
#include "engine/video/VideoSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/video/VideoPlayer.h"

namespace eng {

void VideoSystem::Add(VideoPlayer& player) { players_.Add(player); }

void VideoSystem::OnFrameBegin() {
    // Listeners may stop, disable or destroy players: both passes walk the players of the frame's start.
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    std::vector<Ref<VideoPlayer>> snapshot;
    for (VideoPlayer* p : players_.Live()) snapshot.emplace_back(p);
    for (const auto& ref : snapshot) {
        VideoPlayer* p = ref.get();
        // Tested anew in both passes, since a listener called for an earlier player may have
        // destroyed or disabled this one.
        if (!p || !p->isActiveAndEnabled()) continue;
        p->StepPlayback(p->timeReference == VideoTimeReference::ScaledTime ? scaled : unscaled);
    }
    for (const auto& ref : snapshot) {
        VideoPlayer* p = ref.get();
        if (!p || !p->isActiveAndEnabled()) continue;
        p->StepPrepare();
    }
    // Left until both passes are done; a player dropped here is stepped again only after another
    // Add.
    players_.RemoveIf([](const VideoPlayer& p) { return !p.isActiveAndEnabled(); });
}

}  // namespace eng
