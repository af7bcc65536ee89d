#pragma once
#include <string>

#include "engine/sequence/SequenceClipBehaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

// A clip of an animation track, bound to an Animator (or an object carrying one). When the
// clip begins it plays the animator state by name; with drive set it also advances a
// disabled animator by the sequence's frame time while the clip lasts (an enabled one is
// stepped by the animator system, so it is left to it).
class AnimationClipBehaviour : public SequenceClipBehaviour {
public:
    std::string state;           // "" plays nothing
    int layer = -1;              // -1: the first layer that has the state
    float normalizedTime = 0.0f; // where the state starts
    bool drive = false;

    void OnBehaviourPlay(const SequenceFrame& frame) override;
    void ProcessFrame(const SequenceFrame& frame, Object* binding) override;

    static void Reflect(TypeBuilder<AnimationClipBehaviour>& t);

private:
    int startedFrame_ = -1;  // the frame the state was played in: no time runs in it
};

}  // namespace eng
