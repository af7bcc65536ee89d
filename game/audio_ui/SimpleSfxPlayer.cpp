/*
 * Passes SfxName to the gameplay audio manager on each enable; an empty name or an absent manager
 * means no sound.
 */
#include "game/audio_ui/SimpleSfxPlayer.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/GameplayAudioManager.h"

namespace game {

void SimpleSfxPlayer::OnEnable() {
    if (SfxName.empty()) return;
    if (GameplayAudioManager* audio = GameplayAudioManager::TryGetInstance()) audio->PlaySound(SfxName);
}

void SimpleSfxPlayer::Reflect(eng::TypeBuilder<SimpleSfxPlayer>& t) { t.Field("SfxName", &SimpleSfxPlayer::SfxName); }

ENG_REGISTER(SimpleSfxPlayer, eng::Behaviour)

}  // namespace game
