/*
 * Plays sound effects and background music for the one live instance. Every sound-effect call ends
 * in PlayData, which lists the controllers it starts until their stop event takes them out again.
 * Music uses two sources: the clips are set first, then StartMusic plays the intro and delays the
 * loop by the intro's length. Both music volumes are computed from _bgmVolume, which Awake reads
 * before anything here writes to the sources. A fade lowers the loop source only, and its end or
 * its cancelling restores both volumes.
 */
#include "game/audio_ui/AudioManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/AudioSourceController.h"
#include "game/audio_ui/SoundIndex.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/GameManager.h"

namespace game {

void AudioManager::PlayIfPresent(std::string_view audioName) {
    if (AudioManager* a = TryGetInstance()) a->PlaySound(audioName);
}
namespace {

constexpr std::string_view kMusicBundle = "bgm";

std::string IntroName(std::string_view bgmName) { return std::string(bgmName) + " Intro"; }
std::string LoopName(std::string_view bgmName) { return std::string(bgmName) + " Loop"; }

// The game manager when there is one, also one placed in a loaded scene whose own creation
// step has not run yet; none is made for the audio.
GameManager* ExistingGameManager() {
    if (GameManager* game = GameManager::TryGetInstance()) return game;
    return eng::FindObjectOfType<GameManager>() ? GameManager::Instance() : nullptr;
}

// An empty source or slot gives false, so music that was never set up does not count as the same.
bool HoldsClipNamed(const eng::Ref<eng::AudioSource>& source, const std::string& clipName) {
    return source && source->clip() && source->clip()->name == clipName;
}

}  // namespace

// False on a duplicate, which then skips the volume, event and bundle work of the three lifecycle
// methods below.
bool AudioManager::IsLive() const { return TryGetInstance() == this; }

void AudioManager::Awake() {
    PersistentSingleton<AudioManager>::Awake();
    if (!IsLive()) return;
    // Must come before RestoreMusicVolume, which overwrites the source's volume; read afterwards,
    // the value would already contain the player's setting and be scaled by it twice.
    if (BGMAudioSource) _bgmVolume = BGMAudioSource->volume;
    RestoreMusicVolume();
}

void AudioManager::OnEnable() {
    if (!IsLive()) return;
    GameManager* game = ExistingGameManager();
    if (!game) return;
    game->OnMusicVolumeChange.Add(this, &AudioManager::OnMusicVolumeChange);
    game->OnMusicStateChange.Add(this, &AudioManager::OnMusicStateChange);
    // Kept so that OnDisable detaches from the same object that was subscribed to, without
    // searching again.
    _subscribedTo = game;
}

void AudioManager::OnDisable() {
    // A duplicate that removes itself must not take the music bundle from the live manager.
    if (!IsLive()) return;
    if (_subscribedTo) {
        _subscribedTo->OnMusicVolumeChange.Remove(this, &AudioManager::OnMusicVolumeChange);
        _subscribedTo->OnMusicStateChange.Remove(this, &AudioManager::OnMusicStateChange);
    }
    _subscribedTo.reset();
    // Clips already taken from the bundle stay usable.
    if (AssetBundleHandler* handler = AssetBundleHandler::TryGetInstance()) handler->UnloadBundle(kMusicBundle, false);
}

// ---- sound effects ----

int AudioManager::GetSfxIndex(std::string_view audioName) {
    // Built on the first lookup and again only while it is empty, so a list changed later is not
    // indexed anew.
    if (_sfxAudioIndexDict.empty()) SoundIndex::ByName(SfxAudioDataList, _sfxAudioIndexDict);
    return SoundIndex::Find(_sfxAudioIndexDict, std::string(audioName));
}

void AudioManager::PlaySound(std::string_view audioName) {
    const int index = GetSfxIndex(audioName);
    // The index is -1 for an unknown name; the upper bound covers a list that has shrunk since the
    // index was built.
    if (index < 0 || index >= static_cast<int>(SfxAudioDataList.size())) return;
    if (AudioData* data = SfxAudioDataList[static_cast<size_t>(index)].get()) PlayData(*data);
}

void AudioManager::PlaySound(std::string_view audioName, std::string_view bundleName) {
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    if (!handler) return;
    if (AudioData* data = handler->LoadFromBundle<AudioData>(bundleName, audioName)) PlayData(*data);
}

void AudioManager::PlaySound(AudioData* audioData) {
    if (eng::IsAlive(audioData)) PlayData(*audioData);
}

void AudioManager::PlayData(AudioData& audioData) {
    AudioSourceController* controller = audioData.Play(&gameObject());
    // When nothing was started, the last sound and the list stay as they were.
    if (!controller) return;
    _tempSourceController = controller;
    // The same controller can come back while it is still listed; adding it again would subscribe
    // the handler twice and leave two entries.
    const bool tracked = std::any_of(_audioSourceControllerList.begin(), _audioSourceControllerList.end(),
                                     [controller](const auto& c) { return c.get() == controller; });
    if (tracked) return;  // listed sources are already heard
    controller->OnAudioStop.Add(this, &AudioManager::OnAudioStop);
    _audioSourceControllerList.push_back(controller);
}

void AudioManager::OnAudioStop(AudioSourceController& controller) {
    // Entries whose controllers were destroyed are swept out in the same pass. The handler is
    // removed as well, because a reused controller is subscribed afresh by PlayData.
    std::erase_if(_audioSourceControllerList, [&controller](const auto& c) { return c.get() == &controller || !c; });
    controller.OnAudioStop.Remove(this, &AudioManager::OnAudioStop);
}

void AudioManager::StopAudio(bool fadeOut, float fadeTime) {
    // An immediate stop leaves the list at once, through the stop handler.
    const std::vector<eng::Ref<AudioSourceController>> sounds = _audioSourceControllerList;
    // The loop runs over a copy, since OnAudioStop erases from the member list and would
    // invalidate its iterators. A fading sound stays listed until its fade ends.
    for (const auto& controller : sounds) {
        if (controller) controller->Stop(fadeOut, fadeTime);
    }
}

// ---- music ----

void AudioManager::SetMusicLevel(float level) {
    if (BGMAudioSource) BGMAudioSource->volume = level;
    if (BGMIntroSource) BGMIntroSource->volume = level;
}

void AudioManager::RestoreMusicVolume() {
    // Without a game manager the authored volume stands (a music volume of 1). With the
    // music switched off it stays silent, also when a fade ends: the next piece must not
    // be heard.
    GameManager* game = ExistingGameManager();
    const float on = (!game || game->PlayMusic()) ? 1.0f : 0.0f;
    // An authored volume of 0.5 with a setting of 0.8 gives 0.4, or 0 with the music switched off.
    SetMusicLevel(on * (game ? game->MusicVolume() : 1.0f) * _bgmVolume);
}

void AudioManager::OnMusicVolumeChange(float volume) {
    GameManager* game = ExistingGameManager();
    const bool on = !game || game->PlayMusic();
    // Uses the volume handed over by the event, so the result does not depend on the game manager
    // having stored it already.
    SetMusicLevel((on ? 1.0f : 0.0f) * _bgmVolume * volume);
}

void AudioManager::OnMusicStateChange(bool play) {
    if (!play) {
        // A level of 0 also ends a running fade at its next step, because FadeOutMusic loops only
        // while the volume is above 0.
        SetMusicLevel(0.0f);
        return;
    }
    RestoreMusicVolume();
}

bool AudioManager::SameMusic(std::string_view bgmName) const {
    // A match in either slot is enough, so a piece that has only a loop or only an intro is
    // recognised too.
    if (HoldsClipNamed(BGMIntroSource, IntroName(bgmName))) {
        eng::Log::Warning("Same bgm intro");
        return true;
    }
    if (HoldsClipNamed(BGMAudioSource, LoopName(bgmName))) {
        eng::Log::Warning("Same bgm");
        return true;
    }
    return false;
}

void AudioManager::SetMusicClips(std::string_view bgmName) {
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    if (!handler) return;
    // A clip the bundle lacks leaves an empty slot.
    eng::AudioClip* intro = handler->LoadFromBundle<eng::AudioClip>(kMusicBundle, IntroName(bgmName));
    eng::AudioClip* loop = handler->LoadFromBundle<eng::AudioClip>(kMusicBundle, LoopName(bgmName));
    // A null clip is assigned too, so a piece without an intro does not keep the previous one's.
    if (BGMIntroSource) BGMIntroSource->SetClip(intro);
    if (BGMAudioSource) BGMAudioSource->SetClip(loop);
}

void AudioManager::LoadBackgroundMusic(std::string_view bgmName) {
    if (bgmName.empty() || SameMusic(bgmName)) return;
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    if (!handler) return;
    handler->LoadBundle(kMusicBundle);
    // The old loop is stopped before its clip is replaced, so a later PlayBGM does not take it for
    // music already playing.
    StopBGM(0.0f);
    SetMusicClips(bgmName);
}

void AudioManager::PlayBGMAsync(std::string_view bgmName) {
    if (bgmName.empty() || SameMusic(bgmName)) return;
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    if (!handler) return;
    handler->LoadBundle(kMusicBundle);
    // The name is copied into the routine, as the text behind the view may be gone when the
    // routine resumes.
    StartRoutine(PlayWhenLoaded(std::string(bgmName)));
}

eng::Routine AudioManager::PlayWhenLoaded(std::string bgmName) {
    SetMusicClips(bgmName);
    co_await eng::NextFrame{};
    // Without this stop, PlayBGM would find the old loop still playing or scheduled and return
    // without starting the new piece.
    StopBGM(0.0f);
    PlayBGM();
}

void AudioManager::CancelFade() {
    // With no fade running the volumes are left untouched.
    if (!_fadeOutRoutine.running()) return;
    StopRoutine(_fadeOutRoutine);
    _fadeOutRoutine.reset();
    RestoreMusicVolume();
}

void AudioManager::StartMusic() {
    float delay = 0.0f;
    // An intro of 12 seconds schedules the loop 12 seconds ahead; without one the delay stays 0
    // and the loop starts at once.
    if (BGMIntroSource && BGMIntroSource->clip()) {
        delay = BGMIntroSource->clip()->length;
        BGMIntroSource->Play();
    }
    // Scheduled on the audio clock, so the loop joins the intro's end exactly.
    if (BGMAudioSource && BGMAudioSource->clip()) BGMAudioSource->PlayDelayed(delay);
}

void AudioManager::PlayBGM() {
    // Comes before the check because a fading loop still counts as playing: it is brought back to
    // its level and simply goes on.
    CancelFade();
    if (BGMAudioSource && BGMAudioSource->isPlaying()) return;
    StartMusic();
}

void AudioManager::PlayBGM(eng::Ref<eng::AudioClip> introClip, eng::Ref<eng::AudioClip> mainClip) {
    // Only the main clip is required; a null intro empties the intro slot, and the loop then
    // starts without delay.
    if (!mainClip) {
        eng::Log::Warning("No BGM Clip, please pass clip");
        return;
    }
    StopBGM(0.0f);
    // An immediate StopBGM leaves a running fade alone. Left running, that fade would go on to
    // lower and stop the new music.
    CancelFade();
    if (BGMIntroSource) BGMIntroSource->SetClip(introClip);
    if (BGMAudioSource) BGMAudioSource->SetClip(mainClip);
    StartMusic();
}

void AudioManager::StopBGM(float fadeTime) {
    if (fadeTime > 0.0f) {
        // Two fades must not lower the same source. Cancelling the earlier one restores the
        // volume, so the new fade starts from the full level.
        CancelFade();
        _fadeOutRoutine = StartRoutine(FadeOutMusic(fadeTime));
        return;
    }
    if (BGMAudioSource) BGMAudioSource->Stop();
}

eng::Routine AudioManager::FadeOutMusic(float fadeTime) {
    // Game time: the fade halts while the game is paused. An intro still playing keeps its volume.
    const float startVolume = BGMAudioSource ? BGMAudioSource->volume : 0.0f;
    while (BGMAudioSource && BGMAudioSource->volume > 0.0f) {
        // The step is a share of the starting volume, which makes the fade linear: from 0.8 over 2
        // seconds, a frame of 0.5 seconds takes off 0.2.
        const float step = startVolume * eng::Time::deltaTime() / fadeTime;
        BGMAudioSource->volume = eng::Mathf::Max(BGMAudioSource->volume - step, 0.0f);
        co_await eng::NextFrame{};
    }
    // Stopped before the volume is restored, so the returning level is not heard on the loop.
    if (BGMAudioSource) BGMAudioSource->Stop();
    _fadeOutRoutine.reset();
    RestoreMusicVolume();
}

void AudioManager::Reflect(eng::TypeBuilder<AudioManager>& t) {
    // PlaySound and PlayBGM are overloaded, so the casts select which version is registered.
    t.Field("SfxAudioDataList", &AudioManager::SfxAudioDataList)
        .Field("BGMAudioSource", &AudioManager::BGMAudioSource)
        .Field("BGMIntroSource", &AudioManager::BGMIntroSource)
        .Method("PlaySound", static_cast<void (AudioManager::*)(std::string_view)>(&AudioManager::PlaySound))
        .Method("PlayBGM", static_cast<void (AudioManager::*)()>(&AudioManager::PlayBGM))
        .Method("LoadBackgroundMusic", &AudioManager::LoadBackgroundMusic)
        .Method("PlayBGMAsync", &AudioManager::PlayBGMAsync)
        .Method("StopBGM", &AudioManager::StopBGM);
}

ENG_REGISTER(AudioManager, eng::Behaviour)

}  // namespace game
