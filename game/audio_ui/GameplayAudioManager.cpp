/*
 * Requests by name or type find an AudioData, check that the place can be heard, and go through
 * Start, which plays the sound and files its controller in the list of running ones. OnAudioStop,
 * subscribed on filing, takes it out again and forgets it as loop or warning. The loop and the
 * low-health warning are each remembered as a controller with its play token, and both are handed
 * over when stopping. Three named sounds also raise a counter that blocks repeats until Update
 * clears it.
 */
#include "game/audio_ui/GameplayAudioManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/AudioListenerArea.h"
#include "game/audio_ui/AudioSourceController.h"
#include "game/audio_ui/SoundIndex.h"

namespace game {
namespace {

AudioData* At(const std::vector<eng::AssetRef<AudioData>>& list, int index) {
    // An index outside the list, negative included, gives null just as an empty slot does, so
    // callers need a single test.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

}  // namespace

void GameplayAudioManager::Throttle(int& count, float& timer) {
    // The timer runs only while a sound is counted, so the wait begins with the sound and not at
    // some earlier moment.
    if (count <= 0) return;
    timer += eng::Time::deltaTime();
    // With frames of 0.25 s the timer reads 0.25, 0.5, 0.75 and 1.0, so the fourth update opens
    // the gate again.
    if (timer > kThrottleSeconds) {
        timer = 0.0f;
        count = 0;
    }
}

void GameplayAudioManager::Update() {
    Throttle(_buffSoundCount, _buffTimer);
    Throttle(_debuffSoundCount, _debuffTimer);
    Throttle(_healSoundCount, _healTimer);
}

void GameplayAudioManager::OnDisable() {
    // This override replaces the base class's version, so that one has to be called explicitly.
    Singleton<GameplayAudioManager>::OnDisable();
    StopLowHP();
    StopLoopAudio(false, 0.0f);
}

bool GameplayAudioManager::Audible(const eng::Transform* sourceTransform) {
    // A sound without a source plays at the listener, so there is no distance to test.
    if (!sourceTransform) return true;
    AudioListenerArea* area = AudioListenerArea::TryGetInstance();
    if (!area || !area->Follow) return true;
    return area->WithinArea(sourceTransform->position());
}

eng::GameObject* GameplayAudioManager::PlaceFor(eng::Transform* sourceTransform) const {
    // The source's own object comes first, then the listener's; with neither set, Play is given
    // null.
    if (sourceTransform) return &sourceTransform->gameObject();
    return AudioListenerTransform ? &AudioListenerTransform->gameObject() : nullptr;
}

AudioSourceController* GameplayAudioManager::Start(AudioData& data, eng::Transform* sourceTransform) {
    AudioSourceController* controller = data.Play(PlaceFor(sourceTransform));
    if (!controller) return nullptr;
    _tempSourceController = controller;
    File(*controller);
    return controller;
}

void GameplayAudioManager::File(AudioSourceController& controller) {
    // A controller handed back for a new sound may still be listed from its last one. It is then
    // subscribed afresh but not listed a second time.
    const bool listed = std::any_of(_audioSourceControllerList.begin(), _audioSourceControllerList.end(),
                                    [&controller](const auto& c) { return c.get() == &controller; });
    controller.OnAudioStop.Remove(this, &GameplayAudioManager::OnAudioStop);
    controller.OnAudioStop.Add(this, &GameplayAudioManager::OnAudioStop);
    if (!listed) _audioSourceControllerList.push_back(&controller);
}

void GameplayAudioManager::PlaySound(std::string_view audioName, bool loop, eng::Transform* sourceTransform) {
    // Only one loop is tracked, so a second request is dropped whatever its name, until the first
    // ends or StopLoopAudio lets go of it.
    if (loop && _loopController) return;
    if (audioName == "Buff" && _buffSoundCount > 0) return;
    if (audioName == "Debuff" && _debuffSoundCount > 0) return;
    if (audioName == "Heal" && _healSoundCount > 0) return;
    if (_otherAudioIndexDict.empty()) SoundIndex::ByName(OtherAudioDataList, _otherAudioIndexDict);
    AudioData* data = At(OtherAudioDataList, SoundIndex::Find(_otherAudioIndexDict, std::string(audioName)));
    if (!data) return;
    if (!Audible(sourceTransform)) return;  // out of earshot
    AudioSourceController* controller = Start(*data, sourceTransform);
    if (!controller) return;
    // Counted only once the sound has really started, so an unknown name, a place out of earshot
    // or a failed start does not block the next request.
    if (audioName == "Buff") ++_buffSoundCount;
    else if (audioName == "Debuff") ++_debuffSoundCount;
    else if (audioName == "Heal") ++_healSoundCount;
    if (loop) {
        _loopController = controller;
        // Kept beside the controller because the same controller may later be playing something
        // else; the token tells which play was meant.
        _loopToken = controller->playToken();
    }
}

AudioData* GameplayAudioManager::CharacterSound(SoundType type) {
    // Filled on first use, whether the request comes from PlayCharacterSound or from a fighter
    // that lacks a sound of its own.
    if (_characterAudioIndexDict.empty()) SoundIndex::ByType(CharacterAudioDataList, _characterAudioIndexDict);
    return At(CharacterAudioDataList, SoundIndex::Find(_characterAudioIndexDict, static_cast<int>(type)));
}

void GameplayAudioManager::PlayCharacterSound(SoundType type, eng::Transform* sourceTransform) {
    AudioData* data = CharacterSound(type);
    if (!data || !Audible(sourceTransform)) return;
    Start(*data, sourceTransform);
}

void GameplayAudioManager::PlayLowHP() {
    // Only one warning at a time: a remembered one would otherwise sound on unstopped.
    if (_lowHPController) {
        _lowHPController->Stop(_lowHPToken, false, 0.0f);
        // Cleared here as well, so that no warning stays remembered when there is no sound to
        // start below.
        _lowHPController.reset();
    }
    if (!LowHPAudioData) return;
    // With no source the warning plays at the listener, and it skips the earshot test the other
    // sounds go through.
    AudioSourceController* controller = Start(*LowHPAudioData, nullptr);
    _lowHPController = controller;
    if (controller) _lowHPToken = controller->playToken();
}

void GameplayAudioManager::StopLowHP() {
    if (!_lowHPController) return;
    eng::Ref<AudioSourceController> controller = _lowHPController;
    // The member is emptied before the stop, which can lead back into OnAudioStop. A warning in
    // its 0.1 s fade is thus already forgotten, and a PlayLowHP in that time does not cut it
    // short.
    _lowHPController.reset();
    controller->Stop(_lowHPToken, true, 0.1f);
}

void GameplayAudioManager::StopLoopAudio(bool fadeOut, float fadeTime) {
    if (!_loopController) return;
    eng::Ref<AudioSourceController> controller = _loopController;
    // Forgetting the loop before stopping it lets PlaySound accept a new loop at once, even while
    // the old one is still fading.
    _loopController.reset();
    controller->Stop(_loopToken, fadeOut, fadeTime);
}

void GameplayAudioManager::StopAllSfx(bool fadeOut, float fadeTime) {
    // Works on a copy, since a stop can make OnAudioStop erase from the member list and invalidate
    // the iteration. The loop and the warning are stopped too, because Start files them in the
    // same list.
    const std::vector<eng::Ref<AudioSourceController>> sounds = _audioSourceControllerList;
    for (const auto& controller : sounds) {
        if (controller) controller->Stop(fadeOut, fadeTime);
    }
}

void GameplayAudioManager::OnAudioStop(AudioSourceController& controller) {
    std::erase_if(_audioSourceControllerList, [&controller](const auto& c) { return c.get() == &controller || !c; });
    // Forgetting a loop that ended by itself is what lets PlaySound start the next one.
    if (_loopController.get() == &controller) _loopController.reset();
    if (_lowHPController.get() == &controller) _lowHPController.reset();
    controller.OnAudioStop.Remove(this, &GameplayAudioManager::OnAudioStop);
}

void GameplayAudioManager::Reflect(eng::TypeBuilder<GameplayAudioManager>& t) {
    t.Field("CharacterAudioDataList", &GameplayAudioManager::CharacterAudioDataList)
        .Field("OtherAudioDataList", &GameplayAudioManager::OtherAudioDataList)
        .Field("LowHPAudioData", &GameplayAudioManager::LowHPAudioData)
        .Field("AudioListenerTransform", &GameplayAudioManager::AudioListenerTransform)
        .Method("PlayLowHP", &GameplayAudioManager::PlayLowHP)
        .Method("StopLowHP", &GameplayAudioManager::StopLowHP);
}

ENG_REGISTER(GameplayAudioManager, eng::Behaviour)

}  // namespace game
