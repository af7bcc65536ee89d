/*
 * Starts sounds through AudioData, which hands back the controller playing them, and files that
 * controller as a one-shot or as a loop. Filing subscribes to the controller's stop event, and
 * OnAudioStop is what takes it out of the lists again; the stop methods only ask controllers to
 * stop. Loop types and loop controllers are parallel lists that must change together. Sounds are
 * found through index dictionaries, the typed one filled in Awake and the voice one on first use.
 */
#include "game/audio_ui/CharacterAudioController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/AudioSourceController.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/audio_ui/SoundIndex.h"

namespace game {
namespace {

AudioData* At(const std::vector<eng::AssetRef<AudioData>>& list, int index) {
    // The bounds are tested here so that callers can pass a lookup's result straight in and check
    // only for null.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

bool Holds(const std::vector<eng::Ref<AudioSourceController>>& list, const AudioSourceController& c) {
    return std::any_of(list.begin(), list.end(), [&c](const auto& e) { return e.get() == &c; });
}

}  // namespace

void CharacterAudioController::Awake() { SoundIndex::ByType(CharacterAudioDataList, _characterAudioIndexDict); }

// Cuts the loops without a fade and leaves one-shots to end by themselves.
void CharacterAudioController::OnDisable() { StopLoopAudio(false, 0.0f); }

AudioData* CharacterAudioController::OwnSound(SoundType type) const {
    return At(CharacterAudioDataList, SoundIndex::Find(_characterAudioIndexDict, static_cast<int>(type)));
}

void CharacterAudioController::Subscribe(AudioSourceController& controller) {
    _tempSourceController = &controller;
    // Removing before adding leaves a single subscription when the same controller comes back for
    // another sound; otherwise one stop would call OnAudioStop twice.
    controller.OnAudioStop.Remove(this, &CharacterAudioController::OnAudioStop);
    controller.OnAudioStop.Add(this, &CharacterAudioController::OnAudioStop);
}

void CharacterAudioController::AddOneShot(AudioSourceController& controller) {
    Subscribe(controller);
    if (!Holds(_audioSourceControllerList, controller)) _audioSourceControllerList.push_back(&controller);
}

// A loop whose type is already filed is played again on its own controller, which keeps one loop
// per type. Otherwise the fighter's own sound is tried first and the battle's shared one second;
// with neither, the method returns before it touches the loop flag.
void CharacterAudioController::PlaySound(SoundType type, bool loop) {
    if (loop) {
        auto filed = std::find(_loopSoundTypeList.begin(), _loopSoundTypeList.end(), type);
        if (filed != _loopSoundTypeList.end()) {
            IsPlayingLoopAudio = true;
            // The type's position is also its controller's position: a type found at index 1
            // belongs to the controller at index 1.
            eng::Ref<AudioSourceController> source = _loopControllerList[filed - _loopSoundTypeList.begin()];
            if (source) source->Play();
            return;
        }
    }
    AudioData* data = OwnSound(type);
    if (!data) {
        GameplayAudioManager* shared = GameplayAudioManager::TryGetInstance();
        data = shared ? shared->CharacterSound(type) : nullptr;
        if (!data) return;
    }
    // A one-shot writes false here even while a loop is filed. The next request for that loop then
    // finds the filed entry above and sets the flag back to true.
    IsPlayingLoopAudio = loop;
    AudioSourceController* controller = data->Play(&gameObject());
    if (!controller) return;
    if (!loop) {
        AddOneShot(*controller);
        return;
    }
    Subscribe(*controller);
    if (std::find(_loopSoundTypeList.begin(), _loopSoundTypeList.end(), type) == _loopSoundTypeList.end()) {
        // Both lists grow in the same step, so that equal positions keep meaning the same loop.
        _loopSoundTypeList.push_back(type);
        _loopControllerList.push_back(controller);
    }
}

void CharacterAudioController::PlayVoice(std::string_view audioName) {
    // Filled only while empty, so names added to the voice list after the first successful fill
    // are not indexed.
    if (_voiceIndexDict.empty()) SoundIndex::ByName(VoiceAudioDataList, _voiceIndexDict);
    AudioData* voice = At(VoiceAudioDataList, SoundIndex::Find(_voiceIndexDict, std::string(audioName)));
    if (!voice) return;
    if (AudioSourceController* controller = voice->Play(&gameObject())) AddOneShot(*controller);
}

// The event's integer picks the branch, and a value other than the two handled leaves the
// controller null, so nothing is played or filed. Both branches play at the position read at the
// start, so the sound does not depend on the fighter's object afterwards.
void CharacterAudioController::PlaySfxAnimationEvent(eng::AnimationEvent* animationEvent) {
    if (!animationEvent) return;
    AudioSourceController* controller = nullptr;
    const eng::Vector3 here = transform().position();
    if (animationEvent->intParameter == static_cast<int>(SoundType::Other)) {
        if (animationEvent->stringParameter.empty()) return;
        if (_voiceIndexDict.empty()) SoundIndex::ByName(VoiceAudioDataList, _voiceIndexDict);
        AudioData* voice = At(VoiceAudioDataList, SoundIndex::Find(_voiceIndexDict, animationEvent->stringParameter));
        if (!voice) return;
        // The clip number travels in the float parameter and loses its fraction: 2.0 and 2.9 both
        // ask for clip 2.
        controller = voice->Play(here, static_cast<int>(animationEvent->floatParameter));
    } else if (animationEvent->intParameter == static_cast<int>(SoundType::Attack)) {
        AudioData* attack = OwnSound(SoundType::Attack);  // no shared fallback here
        if (!attack) return;
        controller = attack->Play(here, 0);
    }
    if (controller) AddOneShot(*controller);
}

void CharacterAudioController::StopAll(const std::vector<eng::Ref<AudioSourceController>>& list, bool fadeOut,
                                       float fadeTime) {
    // A copy: immediate stops leave the lists under us.
    const std::vector<eng::Ref<AudioSourceController>> copy = list;
    for (const auto& controller : copy) {
        if (controller) controller->Stop(fadeOut, fadeTime);
    }
}

// Entries are not erased here; OnAudioStop does that as the controllers report their end. The flag
// is cleared at once, even when the loops are given time to fade.
void CharacterAudioController::StopAudio(bool fadeOut, float fadeTime) {
    StopAll(_audioSourceControllerList, fadeOut, fadeTime);
    StopAll(_loopControllerList, fadeOut, fadeTime);
    IsPlayingLoopAudio = false;
}

void CharacterAudioController::StopLoopAudio(bool fadeOut, float fadeTime) {
    StopAll(_loopControllerList, fadeOut, fadeTime);
    IsPlayingLoopAudio = false;
}

void CharacterAudioController::StopAudio(const eng::AudioClip* clip, bool, float) {
    for (const auto& controller : _audioSourceControllerList) {
        if (controller && controller->source() && controller->source()->clip().get() == clip) {
            // Stopping can run OnAudioStop, which erases the very entry the loop variable refers
            // to. The copy keeps a valid reference through the call, and returning right after it
            // avoids iterating over a changed list.
            eng::Ref<AudioSourceController> held = controller;
            held->Stop(false, 0.0f);
            return;
        }
    }
}

void CharacterAudioController::OnAudioStop(AudioSourceController& controller) {
    // References that have become empty are swept out in the same pass.
    std::erase_if(_audioSourceControllerList, [&controller](const auto& c) { return c.get() == &controller || !c; });
    for (size_t i = 0; i < _loopControllerList.size(); ++i) {
        if (_loopControllerList[i].get() != &controller) continue;
        // Both lists lose the same position: if index 0 of two loops ends, the second one moves to
        // index 0 in both, and types and controllers still match.
        _loopControllerList.erase(_loopControllerList.begin() + static_cast<std::ptrdiff_t>(i));
        _loopSoundTypeList.erase(_loopSoundTypeList.begin() + static_cast<std::ptrdiff_t>(i));
        // However the last loop ended (a stop, its clip, the pool taking its source), the
        // movement step must be free to start it again.
        if (_loopControllerList.empty()) IsPlayingLoopAudio = false;
        break;
    }
    // Without this, a controller reused for someone else's sound would go on reporting its stops
    // to this fighter.
    controller.OnAudioStop.Remove(this, &CharacterAudioController::OnAudioStop);
}

void CharacterAudioController::Reflect(eng::TypeBuilder<CharacterAudioController>& t) {
    t.Field("CharacterAudioDataList", &CharacterAudioController::CharacterAudioDataList)
        .Field("VoiceAudioDataList", &CharacterAudioController::VoiceAudioDataList)
        .Method("PlayVoice", &CharacterAudioController::PlayVoice)
        .Method("PlaySfxAnimationEvent", &CharacterAudioController::PlaySfxAnimationEvent);
}

ENG_REGISTER(CharacterAudioController, eng::Behaviour)

}  // namespace game
