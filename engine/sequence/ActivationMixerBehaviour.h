#pragma once
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sequence/PostPlaybackState.h"
#include "engine/sequence/SequenceMixerBehaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

// The mixer of an activation track: while the sequence plays, the bound object is active
// exactly while the time is inside one of the track's clips.
class ActivationMixerBehaviour : public SequenceMixerBehaviour {
public:
    PostPlaybackState postPlaybackState = PostPlaybackState::LeaveAsIs;

    void ProcessFrame(const SequenceFrame& frame, std::span<const SequenceMixerInput> inputs,
                      Object* binding) override;
    void OnGraphStop(const SequenceFrame& frame) override;

    static void Reflect(TypeBuilder<ActivationMixerBehaviour>& t);

private:
    Ref<GameObject> target_;
    bool initialActive_ = false;  // the target's own flag when the track first took it
};

}  // namespace eng
