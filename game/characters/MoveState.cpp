/*
 * Ends the player's walk from within Execute and reports it through OnStateComplete; for other
 * character types Execute does nothing.
 */
#include "game/characters/MoveState.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "game/characters/Character.h"

namespace game {

MoveState::MoveState(Character& owner) : _stateOwner(&owner) { Priority = 1; }

void MoveState::Execute() {
    Character* owner = _stateOwner.get();
    if (!owner || owner->CharacterType != CharacterTypes::Player) return;
    const float speed = owner->CurrentCharacterStatus.Speed;
    const float dt = eng::Time::deltaTime();
    // The product is also 0 when speed or deltaTime is, so a frame with no elapsed time ends the
    // walk too.
    if (eng::Input::GetAxis("Vertical") * speed * dt == 0.0f && eng::Input::GetAxis("Horizontal") * speed * dt == 0.0f) {
        Exit();
    }
}

void MoveState::Exit() {
    State::Exit();
    OnStateComplete.Raise();
}

}  // namespace game
