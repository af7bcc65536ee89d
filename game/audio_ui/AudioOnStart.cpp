/*
 * Registers the component without reflecting any field or method.
 */
#include "game/audio_ui/AudioOnStart.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void AudioOnStart::Reflect(eng::TypeBuilder<AudioOnStart>&) {}

ENG_REGISTER(AudioOnStart, eng::Behaviour)

}  // namespace game
