/*
 * Moves and scales a shadow between the resting pose recorded in Awake and the pose given by the
 * public fields. Update picks the pose each frame: either change flag selects the fields, neither
 * selects rest. It writes the transform only when the remembered pose differs from the wanted one.
 * FlipShadow mirrors the transform directly and keeps the side in _flipPoint for later positions.
 */
#include "game/characters/CharacterShadow.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void CharacterShadow::Awake() {
    _defaultRelativePos = transform().localPosition();
    _currentRelativePos = _defaultRelativePos;
    _defaultScale = transform().localScale();
    _currentScale = _defaultScale;
}

void CharacterShadow::Update() {
    if (!_change && !ChangeFromAnimation) {
        if (_currentRelativePos != _defaultRelativePos) {
            transform().SetLocalPosition(_defaultRelativePos);
            _currentRelativePos = _defaultRelativePos;
        }
        if (_currentScale != _defaultScale) {
            transform().SetLocalScale(_defaultScale);
            _currentScale = _defaultScale;
        }
        return;
    }
    // Only the remembered values are compared, so a mirror written by FlipShadow stays
    // until the state changes again.
    const eng::Vector3 unsignedCurrent(eng::Mathf::Abs(_currentRelativePos.x), _currentRelativePos.y,
                                       _currentRelativePos.z);
    // The absolute x makes a mirrored position count as already applied: with target x 0.5 and
    // _flipPoint -1 the remembered x is -0.5, which compares as 0.5, so nothing is rewritten.
    if (unsignedCurrent != ShadowRelativePosition) {
        _currentRelativePos = eng::Vector3(_flipPoint * ShadowRelativePosition.x, ShadowRelativePosition.y,
                                           ShadowRelativePosition.z);
        transform().SetLocalPosition(_currentRelativePos);
    }
    // ShadowScale starts at zero, so a change that sets only the position does not shrink the
    // shadow to nothing.
    if (_currentScale != ShadowScale && ShadowScale != eng::Vector3(0.0f, 0.0f, 0.0f)) {
        _currentScale = ShadowScale;
        transform().SetLocalScale(ShadowScale);
    }
}

void CharacterShadow::FlipShadow(CharacterFacing) {
    const eng::Vector3 p = transform().localPosition();
    transform().SetLocalPosition(eng::Vector3(-p.x, p.y, 0.0f));
    // Alternates between 1 and -1, so two calls restore the original side.
    _flipPoint = -_flipPoint;
}

void CharacterShadow::Reflect(eng::TypeBuilder<CharacterShadow>& t) {
    t.Field("ShadowRelativePosition", &CharacterShadow::ShadowRelativePosition)
        .Field("ShadowScale", &CharacterShadow::ShadowScale)
        .Field("ChangeFromAnimation", &CharacterShadow::ChangeFromAnimation)
        .Method("ChangeShadow", &CharacterShadow::ChangeShadow);
}

ENG_REGISTER(CharacterShadow, eng::Behaviour)

}  // namespace game
