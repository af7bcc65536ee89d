#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/audio_ui/AudioData.h"
#include "game/audio_ui/SoundType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class AudioSourceController;

// One fighter's sounds: its own by type (falling back to the battle's shared ones), its
// voice lines by name, at most one loop per type, and the sound events of its animations.
class CharacterAudioController : public eng::Behaviour {
public:
    // Set by the last sound request, and false once the last loop has stopped. The movement
    // step restarts its walking loop whenever this is false.
    bool IsPlayingLoopAudio = false;
    std::vector<eng::AssetRef<AudioData>> CharacterAudioDataList;  // by TypeOfSound
    std::vector<eng::AssetRef<AudioData>> VoiceAudioDataList;      // by Name

    void Awake() override;
    void OnDisable() override;

    // loop only decides how the source is filed; whether it repeats is the asset's own flag.
    void PlaySound(SoundType type, bool loop = false);
    void PlayVoice(std::string_view audioName);
    // 9 (Other): clip (float) of the voice named by the text; 1 (Attack): the own attack
    // sound. At the fighter's position, not attached.
    void PlaySfxAnimationEvent(eng::AnimationEvent* animationEvent);
    void StopAudio(bool fadeOut, float fadeTime = 0.0f);
    void StopLoopAudio(bool fadeOut, float fadeTime = 0.0f);
    // The first one-shot playing that clip, at once.
    void StopAudio(const eng::AudioClip* clip, bool fadeOut, float fadeTime = 0.0f);

    // For readers and tests.
    const std::vector<eng::Ref<AudioSourceController>>& oneShots() const { return _audioSourceControllerList; }
    const std::vector<eng::Ref<AudioSourceController>>& loops() const { return _loopControllerList; }
    const std::vector<SoundType>& loopTypes() const { return _loopSoundTypeList; }

    static void Reflect(eng::TypeBuilder<CharacterAudioController>& t);

private:
    AudioData* OwnSound(SoundType type) const;
    void Subscribe(AudioSourceController& controller);
    void AddOneShot(AudioSourceController& controller);
    void OnAudioStop(AudioSourceController& controller);
    static void StopAll(const std::vector<eng::Ref<AudioSourceController>>& list, bool fadeOut, float fadeTime);

    std::unordered_map<int, int> _characterAudioIndexDict;
    std::unordered_map<std::string, int> _voiceIndexDict;
    eng::Ref<AudioSourceController> _tempSourceController;
    std::vector<eng::Ref<AudioSourceController>> _audioSourceControllerList;
    std::vector<SoundType> _loopSoundTypeList;
    std::vector<eng::Ref<AudioSourceController>> _loopControllerList;
};

}  // namespace game
