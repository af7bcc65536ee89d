#pragma once
#include <functional>
#include <memory>

namespace eng {

class SequenceClipBehaviour;
class SequenceMixerBehaviour;
struct SequenceClip;
struct SequenceTrack;

// What a track type makes when a sequence plays. Either factory may be empty or return
// null: the track then has no mixer, or its clips no behaviours.
struct SequenceTrackType {
    std::function<std::unique_ptr<SequenceMixerBehaviour>(const SequenceTrack&)> createMixer;
    std::function<std::unique_ptr<SequenceClipBehaviour>(const SequenceClip&)> createClip;
};

}  // namespace eng
