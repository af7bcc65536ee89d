/*
 * Gives each playing, enabled player the frame's scaled or unscaled delta, then forgets those no
 * longer playing.
 */
#include "engine/sequence/SequenceSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/sequence/SequencePlayer.h"

namespace eng {

void SequenceSystem::Add(SequencePlayer& player) { players_.Add(player); }

void SequenceSystem::OnAfterUpdate() {
    // Signals may play, stop or destroy players.
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    players_.ForEach([&](SequencePlayer& p) {
        if (!p.isPlaying() || !p.isActiveAndEnabled()) return;
        p.Advance(p.updateMode == SequenceUpdateMode::UnscaledTime ? unscaled : scaled);
    });
    // Paused players leave the list too, so one that resumes must be added again to advance.
    players_.RemoveIf([](const SequencePlayer& p) { return !p.isPlaying(); });
}

}  // namespace eng
