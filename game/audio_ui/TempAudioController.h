#pragma once
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/audio_ui/AudioData.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A few voice clips on one source, and a developer shortcut: holding B (developer keys
// on) stops game time and plays the first sound of AudioDataList every frame.
class TempAudioController : public Singleton<TempAudioController> {
public:
    std::vector<eng::AssetRef<AudioData>> AudioDataList;
    eng::AssetRef<eng::AudioClip> StartVoice;
    eng::AssetRef<eng::AudioClip> LoseVoice;
    eng::AssetRef<eng::AudioClip> BossWarning;  // not read
    eng::AssetRef<eng::AudioClip> HealVoice;
    eng::Ref<eng::AudioSource> VoiceSource;

    void Update() override;

    void PlayVoice(bool start);
    void PlayHealVoice();

    static void Reflect(eng::TypeBuilder<TempAudioController>& t);
};

}  // namespace game
