#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/sequence/SequenceClipBehaviour.h"
#include "engine/sequence/SequenceMixerBehaviour.h"
#include "engine/sequence/SequenceTrackType.h"

namespace eng {

// Track types by the name sequence files give in a track's "type". The engine's own
// ("Activation", "Animation", "Signal") are always there; the game registers its custom
// ones from a static initialiser:
//   SequenceTrackRegistry::Register<AudioSourceMixerBehaviour, AudioSourceBehaviour>("AudioSourceTrack");
class SequenceTrackRegistry {
public:
    // A later registration of a name replaces the earlier one.
    static void Register(std::string typeName, SequenceTrackType type);
    // Default-constructs the mixer and the clip behaviours; void for none.
    template <class Mixer, class Clip = void>
    static void Register(std::string typeName) {
        SequenceTrackType t;
        if constexpr (!std::is_void_v<Mixer>) {
            static_assert(std::is_base_of_v<SequenceMixerBehaviour, Mixer>);
            t.createMixer = [](const SequenceTrack&) { return std::unique_ptr<SequenceMixerBehaviour>(new Mixer()); };
        }
        if constexpr (!std::is_void_v<Clip>) {
            static_assert(std::is_base_of_v<SequenceClipBehaviour, Clip>);
            t.createClip = [](const SequenceClip&) { return std::unique_ptr<SequenceClipBehaviour>(new Clip()); };
        }
        Register(std::move(typeName), std::move(t));
    }
    // Null for an unknown name.
    static const SequenceTrackType* Find(std::string_view typeName);
};

}  // namespace eng
