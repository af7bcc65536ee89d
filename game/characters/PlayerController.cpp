#include "game/characters/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

void PlayerController::MoveToward(eng::Vector3 targetPos, std::function<void()> onComplete) {
    _walking = true;
    _walkTarget = targetPos;
    _onWalkEnd = std::move(onComplete);
}

void PlayerController::Update() {
    CharacterControllerBase::Update();
    if (!_walking) return;
    eng::Transform* root = transform().parent() ? transform().parent() : &transform();
    float speed = character() ? character()->CurrentCharacterStatus.Speed : 0.0f;
    if (speed <= 0.0f) speed = kDefaultWalkSpeed;
    const eng::Vector3 from = root->position();
    const eng::Vector3 to = eng::Vector3::MoveTowards(from, _walkTarget, speed * eng::Time::deltaTime());
    root->SetPosition(to);
    if ((_walkTarget - to).magnitude() > 0.001f) return;
    _walking = false;
    // The callback may start the next walk.
    std::function<void()> done = std::move(_onWalkEnd);
    _onWalkEnd = nullptr;
    if (done) done();
}

void PlayerController::Reflect(eng::TypeBuilder<PlayerController>&) {}

ENG_REGISTER(PlayerController, CharacterControllerBase)

}  // namespace game
