/*
 * Starts an animator state when its clip is entered and, with drive set, advances a disabled
 * animator on the frames after that. The two steps are linked by startedFrame_, since the player
 * calls both methods in the same evaluation.
 */
#include "engine/sequence/AnimationClipBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/sequence/SequencePlayer.h"

namespace eng {

void AnimationClipBehaviour::OnBehaviourPlay(const SequenceFrame& frame) {
    Animator* animator = SequencePlayer::BindingAs<Animator>(frame.binding());
    if (!animator || state.empty()) return;
    animator->Play(state, layer, normalizedTime);
    // Entering again, on a new loop pass or after a resume, replays the state from normalizedTime
    // and marks that frame anew.
    startedFrame_ = frame.frameId;
}

void AnimationClipBehaviour::ProcessFrame(const SequenceFrame& frame, Object* binding) {
    // Skipping the starting frame lets the state show at normalizedTime before any time is added.
    if (!drive || frame.frameId == startedFrame_) return;
    Animator* animator = SequencePlayer::BindingAs<Animator>(binding);
    // An enabled animator is stepped by its system; one on an inactive object stays still.
    if (!animator || animator->enabled() || !animator->gameObject().activeInHierarchy()) return;
    animator->Advance(frame.deltaTime);
}

void AnimationClipBehaviour::Reflect(TypeBuilder<AnimationClipBehaviour>& t) {
    t.Field("state", &AnimationClipBehaviour::state)
        .Field("layer", &AnimationClipBehaviour::layer)
        .Field("normalizedTime", &AnimationClipBehaviour::normalizedTime)
        .Field("drive", &AnimationClipBehaviour::drive);
}
ENG_REGISTER_STRUCT(AnimationClipBehaviour)

}  // namespace eng
