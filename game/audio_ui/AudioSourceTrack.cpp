/*
 * Gives the sequence engine two factories, one for the track's mixer and one for a clip's
 * playable, and files them under the track's type name during static initialisation.
 */
#include "game/audio_ui/AudioSourceTrack.h"

#include "engine/sequence/SequenceTrackRegistry.h"
#include "game/audio_ui/AudioSourceClip.h"
#include "game/audio_ui/AudioSourceMixerBehaviour.h"

namespace game {

std::unique_ptr<eng::SequenceMixerBehaviour> AudioSourceTrack::CreateTrackMixer(const eng::SequenceTrack&) {
    return std::make_unique<AudioSourceMixerBehaviour>();
}

eng::SequenceTrackType AudioSourceTrack::Type() {
    eng::SequenceTrackType type;
    type.createMixer = &AudioSourceTrack::CreateTrackMixer;
    type.createClip = [](const eng::SequenceClip&) { return AudioSourceClip().CreatePlayable(); };
    return type;
}

void AudioSourceTrack::Register() { eng::SequenceTrackRegistry::Register(kTypeName, Type()); }

namespace {
// The initialiser does the work here: it registers the track, and the value itself is not read.
const bool registered = [] {
    AudioSourceTrack::Register();
    return true;
}();
}  // namespace

}  // namespace game
