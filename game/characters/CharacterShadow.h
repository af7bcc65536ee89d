#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "game/characters/CharacterFacing.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A fighter's ground shadow. Animations move and rescale it for a while (a jump, a lying
// pose); it goes back to its resting place and size once neither change flag is set.
class CharacterShadow : public eng::Behaviour {
public:
    eng::Vector3 ShadowRelativePosition{0.0f, 0.0f, 0.0f};  // x is mirrored with the fighter
    eng::Vector3 ShadowScale{0.0f, 0.0f, 0.0f};             // zero keeps the scale
    bool ChangeFromAnimation = false;                        // an animated property

    void Awake() override;
    void Update() override;

    // Bound to animation events.
    void ChangeShadow(bool change) { _change = change; }
    // The facing is not read: every call mirrors once.
    void FlipShadow(CharacterFacing currentFacing);

    bool Changed() const { return _change; }

    static void Reflect(eng::TypeBuilder<CharacterShadow>& t);

private:
    eng::Vector3 _currentRelativePos{0.0f, 0.0f, 0.0f};
    eng::Vector3 _defaultRelativePos{0.0f, 0.0f, 0.0f};
    eng::Vector3 _currentScale{1.0f, 1.0f, 1.0f};
    eng::Vector3 _defaultScale{1.0f, 1.0f, 1.0f};
    bool _change = false;
    float _flipPoint = 1.0f;
};

}  // namespace game
