/*
 * Tests a position against a box that is moved to the followed transform at the moment of each
 * query, so no per-frame update is needed.
 */
#include "game/audio_ui/AudioListenerArea.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/core/PointTools.h"

namespace game {

bool AudioListenerArea::WithinArea(const eng::Vector3& position) {
    // With no Follow the box stays at its last centre.
    if (Follow) AudioArea.center = Follow->position();
    return PointTools::WithinSquareArea(position, AudioArea.center, AudioArea.size());
}

void AudioListenerArea::Reflect(eng::TypeBuilder<AudioListenerArea>& t) {
    t.Field("AudioArea", &AudioListenerArea::AudioArea).Field("Follow", &AudioListenerArea::Follow);
}

ENG_REGISTER(AudioListenerArea, eng::Behaviour)

}  // namespace game
