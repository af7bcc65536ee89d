#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class AmbienceAudio;

// Repeats the ambience of its object every PlayInterval seconds while the battle runs.
class VoicePlayer : public eng::Behaviour {
public:
    float PlayInterval = 30.0f;

    // So the first play comes on the first running frame with the default interval.
    static constexpr float kTimerOnEnable = 30.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    float playTimer() const { return _playTimer; }

    static void Reflect(eng::TypeBuilder<VoicePlayer>& t);

private:
    eng::Ref<AmbienceAudio> _audio;
    float _playTimer = 0.0f;
};

}  // namespace game
