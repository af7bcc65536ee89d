#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRolloffMode.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/audio_ui/SoundType.h"

namespace eng {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

class AudioSourceController;

// One authored sound: its clips, loudness, importance for the source pool and random
// spread. Playing it takes a source from the shared pool.
class AudioData : public eng::DataAsset {
public:
    eng::AssetRef<eng::AudioClip> AudioClip;  // a single slot that playback never reads
    std::vector<eng::AssetRef<eng::AudioClip>> AudioClipList;
    bool RandomClip = false;  // a random clip on every play instead of the requested one
    SoundType TypeOfSound = SoundType::Walk;
    std::string Name = "Must be fill if TypeOfSound is Other";
    float Volume = 0.0f;  // dB; 0 is full gain
    int Priority = 128;   // a larger number is less important
    float RandomVolume = 0.0f;  // dB added between this and 0 on each play (0 or negative)
    float Pitch = 0.0f;         // semitones
    float RandomPitch = 0.0f;   // total width of the spread, centred on Pitch
    bool Loop = false;
    float SpatialBlend = 0.0f;  // 0 plain 2D, 1 fully positional
    // Kept with the data; every play uses linear roll-off.
    eng::AudioRolloffMode VolumeRollOff = eng::AudioRolloffMode::Logarithmic;

    // Clip ind (or a random one) at a world position. Null when the sound is dropped: no
    // clips, an index outside the list, or no source granted by the pool.
    AudioSourceController* Play(const eng::Vector3& position, int ind = 0);
    // Clip 0 at the parent's position, the source following the parent until it stops.
    // Null for a missing parent and as above.
    AudioSourceController* Play(eng::GameObject* parent);

    // Forgets the last source handed out.
    void OnDisable() { _tempController.reset(); }
    AudioSourceController* tempController() const { return _tempController.get(); }

    static void Reflect(eng::TypeBuilder<AudioData>& t);

private:
    eng::Ref<AudioSourceController> _tempController;  // the source of the last play
};

}  // namespace game
