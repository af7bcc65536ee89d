/*
 * Plays voice clips through one shared AudioSource, so a new voice takes the place of the one
 * before it. Separately, Update polls a developer key that freezes game time and plays a test
 * sound at this object's position.
 */
#include "game/audio_ui/TempAudioController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void TempAudioController::Update() {
    // A player's key must never stop the game.
    if (!eng::Settings::developerKeys()) return;
    if (!eng::Input::GetKey(eng::KeyCode::B)) return;
    // Comes before the list check, so the key stops time even when there is no sound to play.
    eng::Time::SetTimeScale(0.0f);
    if (!AudioDataList.empty() && AudioDataList[0]) AudioDataList[0]->Play(transform().position());
}

void TempAudioController::PlayVoice(bool start) {
    if (!VoiceSource) return;
    // True selects StartVoice, false LoseVoice.
    VoiceSource->SetClip(start ? StartVoice : LoseVoice);
    VoiceSource->Play();
}

void TempAudioController::PlayHealVoice() {
    if (!VoiceSource) return;
    // Repeated heals let a running heal voice finish instead of restarting it; a different clip is
    // replaced.
    if (VoiceSource->isPlaying() && VoiceSource->clip() == HealVoice) return;
    VoiceSource->SetClip(HealVoice);
    VoiceSource->Play();
}

void TempAudioController::Reflect(eng::TypeBuilder<TempAudioController>& t) {
    t.Field("AudioDataList", &TempAudioController::AudioDataList)
        .Field("StartVoice", &TempAudioController::StartVoice)
        .Field("LoseVoice", &TempAudioController::LoseVoice)
        .Field("BossWarning", &TempAudioController::BossWarning)
        .Field("HealVoice", &TempAudioController::HealVoice)
        .Field("VoiceSource", &TempAudioController::VoiceSource)
        .Method("PlayVoice", &TempAudioController::PlayVoice)
        .Method("PlayHealVoice", &TempAudioController::PlayHealVoice);
}

ENG_REGISTER(TempAudioController, eng::Behaviour)

}  // namespace game
