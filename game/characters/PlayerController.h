#pragma once
#include <functional>

#include "engine/core/Vector3.h"
#include "game/characters/CharacterControllerBase.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The knight's controller. For now the scripted walk the stage run uses to bring him in
// and across areas; reading the player's input and the knight's own actions come with the
// knight's controls.
class PlayerController : public CharacterControllerBase {
public:
    static constexpr float kDefaultWalkSpeed = 7.0f;  // units a second when the stats give none

    // Walks the knight's root straight to targetPos at his speed and calls onComplete once
    // there. A new walk replaces a running one.
    void MoveToward(eng::Vector3 targetPos, std::function<void()> onComplete);
    bool IsWalking() const { return _walking; }

    void Update() override;

    static void Reflect(eng::TypeBuilder<PlayerController>& t);

private:
    bool _walking = false;
    eng::Vector3 _walkTarget;
    std::function<void()> _onWalkEnd;
};

}  // namespace game
