/*
 * Moves the object each frame by a ground direction built from two input axes, then runs the
 * callbacks for Space and Return if they are set. Walk() returns early in several cases, so the
 * key checks stay outside it.
 */
#include "game/characters/PlayerMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
constexpr float kLeastDirection = 0.001f;
}

void PlayerMove::Update() {
    Walk();
    // The keys work whatever the stick does.
    if (eng::Input::GetKeyDown(eng::KeyCode::Space) && spaceAction) spaceAction();
    if (eng::Input::GetKeyDown(eng::KeyCode::Return) && enterAction) enterAction();
}

void PlayerMove::Walk() {
    const eng::Vector3 input(eng::Input::GetAxis("Horizontal"), 0.0f, eng::Input::GetAxis("Vertical"));
    if (!(input.magnitude() > 0.0f)) return;
    eng::Vector3 forward(0.0f, 0.0f, 1.0f);
    // Without a main camera there is nothing to be relative to: the world axes hold.
    if (eng::Camera* camera = eng::Camera::main(); camera && !worldDirection) {
        forward = transform().position() - camera->transform().position();
    }
    // Dropping the height keeps a camera that looks down from steering the walk into the ground.
    forward.y = 0.0f;
    if (!(forward.magnitude() > kLeastDirection)) return;  // camera straight above
    forward.Normalize();
    // The rotation carries the stick's +z onto forward and keeps its length, so a stick tilted
    // halfway walks at half speed. The facing below uses the normalized direction.
    const eng::Vector3 move = eng::Quaternion::LookRotation(forward, eng::Vector3::up()) * input;
    if (!(move.magnitude() > kLeastDirection)) return;
    transform().SetPosition(transform().position() + move * speed * eng::Time::deltaTime());
    if (rotatePlayer) transform().SetRotation(eng::Quaternion::LookRotation(move.normalized(), eng::Vector3::up()));
}

void PlayerMove::Reflect(eng::TypeBuilder<PlayerMove>& t) {
    t.Field("speed", &PlayerMove::speed)
        .Field("worldDirection", &PlayerMove::worldDirection)
        .Field("rotatePlayer", &PlayerMove::rotatePlayer);
}

ENG_REGISTER(PlayerMove, eng::Behaviour)

}  // namespace game
