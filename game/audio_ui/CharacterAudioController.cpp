#include "game/audio_ui/CharacterAudioController.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void CharacterAudioController::PlaySound(SoundType, bool loop) {
    if (loop) _loopPlaying = true;
}

void CharacterAudioController::PlayVoice(const std::string&) {}

void CharacterAudioController::StopAudio(bool, float) { _loopPlaying = false; }

void CharacterAudioController::StopLoopAudio(bool, float) { _loopPlaying = false; }

void CharacterAudioController::Reflect(eng::TypeBuilder<CharacterAudioController>&) {}

ENG_REGISTER(CharacterAudioController, eng::Behaviour)

}  // namespace game
