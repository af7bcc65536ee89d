#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/audio_ui/AudioData.h"
#include "game/audio_ui/SoundType.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class AudioSourceController;

// The battle scene's sounds: battle sounds by name, the shared character sounds by type,
// the low-health warning and one tracked loop. "Buff", "Debuff" and "Heal" play at most
// once per 0.9 s of game time however many fighters ask; sounds placed outside the
// audible area are dropped.
class GameplayAudioManager : public Singleton<GameplayAudioManager> {
public:
    std::vector<eng::AssetRef<AudioData>> CharacterAudioDataList;  // one per SoundType
    std::vector<eng::AssetRef<AudioData>> OtherAudioDataList;      // found by Name
    eng::AssetRef<AudioData> LowHPAudioData;
    // Where sounds that name no source object play.
    eng::Ref<eng::Transform> AudioListenerTransform;

    static constexpr float kThrottleSeconds = 0.9f;

    void Update() override;
    void OnDisable() override;

    void PlaySound(std::string_view audioName, bool loop = false, eng::Transform* sourceTransform = nullptr);
    void PlayCharacterSound(SoundType type, eng::Transform* sourceTransform = nullptr);
    // A low-health sound still remembered is stopped at once first.
    void PlayLowHP();
    void StopLowHP();
    void StopLoopAudio(bool fadeOut, float fadeTime = 0.0f);
    void StopAllSfx(bool fadeOut, float fadeTime = 0.0f);

    // The shared sound of a type, or none.
    AudioData* CharacterSound(SoundType type);

    // For readers and tests.
    const std::vector<eng::Ref<AudioSourceController>>& playingSounds() const { return _audioSourceControllerList; }
    AudioSourceController* loopController() const { return _loopController.get(); }
    AudioSourceController* lowHPController() const { return _lowHPController.get(); }

    static void Reflect(eng::TypeBuilder<GameplayAudioManager>& t);

private:
    // Without an area (or one following nothing) every place is audible.
    static bool Audible(const eng::Transform* sourceTransform);
    eng::GameObject* PlaceFor(eng::Transform* sourceTransform) const;
    AudioSourceController* Start(AudioData& data, eng::Transform* sourceTransform);
    void File(AudioSourceController& controller);
    void OnAudioStop(AudioSourceController& controller);
    static void Throttle(int& count, float& timer);

    std::unordered_map<int, int> _characterAudioIndexDict;
    std::unordered_map<std::string, int> _otherAudioIndexDict;
    eng::Ref<AudioSourceController> _tempSourceController;
    eng::Ref<AudioSourceController> _lowHPController;
    unsigned _lowHPToken = 0;
    std::vector<eng::Ref<AudioSourceController>> _audioSourceControllerList;
    int _healSoundCount = 0;
    int _buffSoundCount = 0;
    int _debuffSoundCount = 0;
    float _buffTimer = 0.0f;
    float _debuffTimer = 0.0f;
    float _healTimer = 0.0f;
    eng::Ref<AudioSourceController> _loopController;
    unsigned _loopToken = 0;
};

}  // namespace game
