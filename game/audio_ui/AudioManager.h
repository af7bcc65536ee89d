#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/audio_ui/AudioData.h"
#include "game/core/PersistentSingleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class AudioSourceController;
class GameManager;

// The game's sound manager: interface sounds by name, sound assets from a loaded bundle,
// and the background music as an intro clip followed by a looping clip from the bundle
// "bgm" (piece + " Intro", piece + " Loop"). Music follows the global music settings.
class AudioManager : public PersistentSingleton<AudioManager> {
public:
    std::vector<eng::AssetRef<AudioData>> SfxAudioDataList;  // found by Name
    eng::Ref<eng::AudioSource> BGMAudioSource;  // the loop; its repeat flag is authored
    eng::Ref<eng::AudioSource> BGMIntroSource;  // the intro, played once

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Names not in the list play nothing.
    void PlaySound(std::string_view audioName);
    // Plays a named sound through the audio manager when there is one; nothing otherwise.
    static void PlayIfPresent(std::string_view audioName);
    // The sound asset named audioName from the loaded bundle bundleName.
    void PlaySound(std::string_view audioName, std::string_view bundleName);
    void PlaySound(AudioData* audioData);
    // Every sound this manager started, at once or faded out.
    void StopAudio(bool fadeOut, float fadeTime = 0.0f);

    // Prepares the music without playing it; nothing when that music is already set up.
    void LoadBackgroundMusic(std::string_view bgmName);
    // Prepares the music and plays it one frame later.
    void PlayBGMAsync(std::string_view bgmName);
    // Plays the prepared music unless its loop is already playing (or scheduled).
    void PlayBGM();
    void PlayBGM(eng::Ref<eng::AudioClip> introClip, eng::Ref<eng::AudioClip> mainClip);
    // At once (the loop source only; its scheduled start is cancelled), or faded out over
    // fadeTime seconds of game time.
    void StopBGM(float fadeTime = 0.0f);

    // For readers and tests.
    const std::vector<eng::Ref<AudioSourceController>>& playingSounds() const { return _audioSourceControllerList; }
    AudioSourceController* lastSound() const { return _tempSourceController.get(); }
    float bgmVolume() const { return _bgmVolume; }
    bool isFadingMusic() const { return _fadeOutRoutine.running(); }

    static void Reflect(eng::TypeBuilder<AudioManager>& t);

private:
    bool IsLive() const;
    // -1 when the name is not in the list.
    int GetSfxIndex(std::string_view audioName);
    void PlayData(AudioData& audioData);
    void OnAudioStop(AudioSourceController& controller);
    // True when the music named is already set up (with the warning).
    bool SameMusic(std::string_view bgmName) const;
    void SetMusicClips(std::string_view bgmName);
    eng::Routine PlayWhenLoaded(std::string bgmName);
    eng::Routine FadeOutMusic(float fadeTime);
    // Stops a running music fade and restores both volumes.
    void CancelFade();
    void StartMusic();

    void SetMusicLevel(float level);
    // The music volume setting times the authored volume, silent with the music switched off.
    void RestoreMusicVolume();
    void OnMusicVolumeChange(float volume);
    void OnMusicStateChange(bool play);

    float _bgmVolume = 1.0f;
    std::unordered_map<std::string, int> _sfxAudioIndexDict;
    eng::Ref<AudioSourceController> _tempSourceController;
    std::vector<eng::Ref<AudioSourceController>> _audioSourceControllerList;
    eng::RoutineHandle _fadeOutRoutine;
    eng::Ref<GameManager> _subscribedTo;  // whose change events this manager hears
};

}  // namespace game
