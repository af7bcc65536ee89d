/*
 * Adds up game time in Update and asks the AmbienceAudio on the same object to play whenever the
 * interval is passed.
 */
#include "game/audio_ui/VoicePlayer.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/AmbienceAudio.h"
#include "game/stages/LevelManager.h"

namespace game {

void VoicePlayer::Awake() { _audio = GetComponent<AmbienceAudio>(); }

// A longer interval waits only for the difference at first: with PlayInterval 45 the first play
// comes after about 15 seconds.
void VoicePlayer::OnEnable() { _playTimer = kTimerOnEnable; }

void VoicePlayer::Update() {
    // Waits through warnings, dialogues and the end of the stage.
    if (LevelManager* level = LevelManager::TryGetInstance(); level && !level->BattleReady) return;
    _playTimer += eng::Time::deltaTime();
    if (_playTimer > PlayInterval) {
        _playTimer = 0.0f;
        if (_audio) _audio->PlayAmbience(0.0f);
    }
}

void VoicePlayer::Reflect(eng::TypeBuilder<VoicePlayer>& t) { t.Field("PlayInterval", &VoicePlayer::PlayInterval); }

ENG_REGISTER(VoicePlayer, eng::Behaviour)

}  // namespace game
