#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "game/audio_ui/AudioData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Authored values only, kept so the scenes that carry it still read; it plays nothing.
class AudioRetrigger : public eng::Behaviour {
public:
    eng::AssetRef<AudioData> Sound;
    float Threshhold = 0.1f;
    float RandomTiming = 0.0f;
    float counter = 0.0f;

    static void Reflect(eng::TypeBuilder<AudioRetrigger>& t);
};

}  // namespace game
