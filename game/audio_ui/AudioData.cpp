/*
 * Turns an authored sound into a playing pooled source. The position overload checks the index,
 * asks the pool for a controller by priority, draws the random values, then sets up and starts the
 * source. The parent overload goes through it with clip 0 and afterwards attaches the controller.
 * Either returns null when nothing was played.
 */
#include "game/audio_ui/AudioData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/AudioPoolManager.h"
#include "game/audio_ui/AudioSourceController.h"
#include "game/audio_ui/AudioUtils.h"

namespace game {

AudioSourceController* AudioData::Play(const eng::Vector3& position, int ind) {
    const int count = static_cast<int>(AudioClipList.size());
    // Checked before the pool is asked, so a request that cannot play takes no source. The index
    // must be in range even when RandomClip will replace it.
    if (count == 0 || ind < 0 || ind >= count) return nullptr;
    AudioPoolManager* pool = AudioPoolManager::Instance();
    AudioSourceController* controller = pool ? pool->GetController(Priority) : nullptr;
    // Stored before the null test, so a refused play also clears the controller of the previous
    // one.
    _tempController = controller;
    if (!controller) return nullptr;

    // Drawn only once a source is granted, always in this order: volume, pitch, clip.
    const float volume = AudioUtils::DecibelToLinear(Volume + eng::Random::Range(RandomVolume, 0.0f));
    // Half the width goes to each side: Pitch 2 with RandomPitch 4 draws between 0 and 4
    // semitones, which St2pitch then converts for the source.
    const float halfSpread = RandomPitch / 2.0f;
    const float pitch = AudioUtils::St2pitch(eng::Random::Range(Pitch - halfSpread, Pitch + halfSpread));
    if (RandomClip) ind = eng::Random::Range(0, count);

    controller->SetSourceProperties(AudioClipList[static_cast<size_t>(ind)], volume, pitch, Loop, SpatialBlend,
                                    eng::AudioRolloffMode::Linear);
    controller->SetPosition(position);
    controller->Play();
    return controller;
}

AudioSourceController* AudioData::Play(eng::GameObject* parent) {
    if (AudioClipList.empty() || !eng::IsAlive(parent)) return nullptr;
    AudioSourceController* controller = Play(parent->transform().position(), 0);
    // Attached only once a source was granted; it has already been placed at the parent's position
    // and started.
    if (controller) controller->SetParent(parent);
    return controller;
}

void AudioData::Reflect(eng::TypeBuilder<AudioData>& t) {
    t.Field("AudioClip", &AudioData::AudioClip)
        .Field("AudioClipList", &AudioData::AudioClipList)
        .Field("RandomClip", &AudioData::RandomClip)
        .Field("TypeOfSound", &AudioData::TypeOfSound)
        .Field("Name", &AudioData::Name)
        .Field("Volume", &AudioData::Volume)
        .Field("Priority", &AudioData::Priority)
        .Field("RandomVolume", &AudioData::RandomVolume)
        .Field("Pitch", &AudioData::Pitch)
        .Field("RandomPitch", &AudioData::RandomPitch)
        .Field("Loop", &AudioData::Loop)
        .Field("SpatialBlend", &AudioData::SpatialBlend)
        .Field("VolumeRollOff", &AudioData::VolumeRollOff);
}

ENG_REGISTER(AudioData, eng::DataAsset)

}  // namespace game
