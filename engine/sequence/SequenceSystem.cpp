#include "engine/sequence/SequenceSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/sequence/SequencePlayer.h"

namespace eng {

void SequenceSystem::Add(SequencePlayer& player) {
    for (const auto& p : players_) {
        if (p.get() == &player) return;
    }
    players_.emplace_back(&player);
}

void SequenceSystem::OnAfterUpdate() {
    // Signals may play, stop or destroy players: walk a copy.
    const std::vector<Ref<SequencePlayer>> snapshot = players_;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (const auto& ref : snapshot) {
        SequencePlayer* p = ref.get();
        if (!p || !p->isPlaying() || !p->isActiveAndEnabled()) continue;
        p->Advance(p->updateMode == SequenceUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    players_.erase(std::remove_if(players_.begin(), players_.end(),
                                  [](const Ref<SequencePlayer>& p) { return !p || !p->isPlaying(); }),
                   players_.end());
}

}  // namespace eng
