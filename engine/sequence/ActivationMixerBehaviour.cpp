/*
 * Switches a track's bound object on while at least one clip is active and off otherwise.
 * ProcessFrame remembers the object and its own flag before first changing it; OnGraphStop uses
 * that memory to apply postPlaybackState.
 */
#include "engine/sequence/ActivationMixerBehaviour.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/sequence/SequencePlayer.h"

namespace eng {

void ActivationMixerBehaviour::ProcessFrame(const SequenceFrame&, std::span<const SequenceMixerInput> inputs,
                                            Object* binding) {
    GameObject* go = SequencePlayer::BindingAs<GameObject>(binding);
    if (!go) return;
    // Runs on the first frame and after a rebind. The flag must be read before SetActive below, or
    // Revert would restore the track's own change.
    if (target_.get() != go) {
        target_ = Ref<GameObject>(go);
        initialActive_ = go->activeSelf();
    }
    bool active = false;
    for (const auto& in : inputs) active = active || in.active;
    if (go->activeSelf() != active) go->SetActive(active);
}

void ActivationMixerBehaviour::OnGraphStop(const SequenceFrame&) {
    GameObject* go = target_.get();
    // Null when no frame ran with a bound object, so there is nothing to restore.
    if (!go) return;
    // Objects are being torn down: waking some of them up now would run their steps.
    if (Runtime* rt = Runtime::TryCurrent(); rt && rt->hasShutDown()) return;
    switch (postPlaybackState) {
        case PostPlaybackState::Active: go->SetActive(true); break;
        case PostPlaybackState::Inactive: go->SetActive(false); break;
        case PostPlaybackState::Revert: go->SetActive(initialActive_); break;
        case PostPlaybackState::LeaveAsIs: break;
    }
}

void ActivationMixerBehaviour::Reflect(TypeBuilder<ActivationMixerBehaviour>& t) {
    t.Field("postPlaybackState", &ActivationMixerBehaviour::postPlaybackState);
}
ENG_REGISTER_STRUCT(ActivationMixerBehaviour)

}  // namespace eng
