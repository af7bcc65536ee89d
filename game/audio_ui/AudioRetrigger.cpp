/*
 * Binds the component's four fields to their reflected names and registers it; no code here reads
 * the values or starts a sound.
 */
#include "game/audio_ui/AudioRetrigger.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void AudioRetrigger::Reflect(eng::TypeBuilder<AudioRetrigger>& t) {
    t.Field("Sound", &AudioRetrigger::Sound)
        .Field("Threshhold", &AudioRetrigger::Threshhold)
        .Field("RandomTiming", &AudioRetrigger::RandomTiming)
        .Field("counter", &AudioRetrigger::counter);
}

ENG_REGISTER(AudioRetrigger, eng::Behaviour)

}  // namespace game
