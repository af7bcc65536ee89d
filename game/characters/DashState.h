#pragma once
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/characters/State.h"

namespace game {

class Character;
class StatusEffectEquip;

// The knight's dash: invincible on layer 22, he moves toward a point ahead (and up or
// down with the stick) for 0.15 s of tagged physics steps, slowing down in the last
// quarter; the layer he had comes back when the dash ends, however it ends.
class DashState : public State {
public:
    explicit DashState(Character& owner);

    void Enter() override;
    void ExecuteInFixedUpdate() override;
    void Exit() override;

    eng::Vector3 TargetPos() const { return _targetPos; }
    float Velocity() const { return _velocity; }

    static constexpr int kInvincibleLayer = 22;

private:
    eng::Ref<Character> _stateOwner;
    eng::Ref<StatusEffectEquip> _ownerStatusEquip;
    float _timer = 0.0f;
    std::string _animationTag = "Dash";
    eng::Vector3 _targetPos{0.0f, 0.0f, 0.0f};
    eng::Vector3 _clampedPos{0.0f, 0.0f, 0.0f};
    eng::Bounds _moveAreaBounds;
    eng::Vector3 _diffToParent{0.0f, 0.0f, 0.0f};
    float _dashDistance = 10.0f;
    float _dashDuration = 0.15f;
    float _velocity = 0.0f;
    float _deacceleration = 0.0f;
    int _ownerLayer = 0;
};

}  // namespace game
