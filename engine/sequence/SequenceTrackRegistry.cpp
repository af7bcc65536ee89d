/*
 * Keeps one map from type name to the factories that build a track's mixer and clip behaviours.
 * Register and Find both go through Types(), whose first call fills in the built-in types, so
 * registering a built-in name replaces that entry.
 */
#include "engine/sequence/SequenceTrackRegistry.h"

#include <functional>
#include <map>

#include "engine/sequence/ActivationMixerBehaviour.h"
#include "engine/sequence/AnimationClipBehaviour.h"

namespace eng {
namespace {

// std::less<> lets Find look up a string_view without building a std::string.
std::map<std::string, SequenceTrackType, std::less<>>& Types() {
    // Built on first use, so registrations from other static initialisers find it ready.
    static std::map<std::string, SequenceTrackType, std::less<>> types = [] {
        std::map<std::string, SequenceTrackType, std::less<>> m;
        SequenceTrackType activation;
        activation.createMixer = [](const SequenceTrack&) {
            return std::unique_ptr<SequenceMixerBehaviour>(new ActivationMixerBehaviour());
        };
        m.emplace("Activation", std::move(activation));
        SequenceTrackType animation;
        animation.createClip = [](const SequenceClip&) {
            return std::unique_ptr<SequenceClipBehaviour>(new AnimationClipBehaviour());
        };
        m.emplace("Animation", std::move(animation));
        m.emplace("Signal", SequenceTrackType{});  // markers only
        return m;
    }();
    return types;
}

}  // namespace

void SequenceTrackRegistry::Register(std::string typeName, SequenceTrackType type) {
    Types()[std::move(typeName)] = std::move(type);
}

// The pointer survives later insertions, as map nodes do not move, but registering the same name
// again changes what it points to.
const SequenceTrackType* SequenceTrackRegistry::Find(std::string_view typeName) {
    auto& types = Types();
    auto it = types.find(typeName);
    return it == types.end() ? nullptr : &it->second;
}

}  // namespace eng
