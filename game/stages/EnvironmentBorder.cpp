/*
 * Gates the walk between two neighbouring rounds at a trigger area. LevelManager's round event
 * switches the area on or off, and while the area is on, the trigger callbacks test the player's
 * push and ask LevelManager for the change. The _hasMoved flag links those callbacks: it stops a
 * stay from requesting the move twice, and leaving the area rearms it.
 */
#include "game/stages/EnvironmentBorder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/stages/LevelManager.h"

namespace game {

void EnvironmentBorder::Start() {
    _borderCollider = GetComponent<eng::Collider2D>();
    LevelManager* level = LevelManager::TryGetInstance();
    if (!level) return;
    // The event reports changes, not the round already running, so the starting state is set by
    // hand here.
    if (eng::Collider2D* area = _borderCollider.get(); area && Id != level->CurrentActiveRoundId) area->SetEnabled(false);
    level->OnChangeRound.Add(this, &EnvironmentBorder::SetActiveCollider);
}

void EnvironmentBorder::OnDestroy() {
    if (LevelManager* level = LevelManager::TryGetInstance()) level->OnChangeRound.Remove(this, &EnvironmentBorder::SetActiveCollider);
}

// A developer key flips the area by hand; the next round change overrides that.
void EnvironmentBorder::Update() {
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::E) && _borderCollider) {
        _borderCollider->SetEnabled(!_borderCollider->enabled());
    }
}

void EnvironmentBorder::SetActiveCollider(int round) {
    if (eng::Collider2D* area = _borderCollider.get()) area->SetEnabled(round == Id);
}

void EnvironmentBorder::OnTriggerEnter2D(eng::Collider2D&) { _hasMoved = false; }

void EnvironmentBorder::OnTriggerStay2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player") || _hasMoved) return;
    LevelManager* level = LevelManager::TryGetInstance();
    if (!level) return;
    // Only the knight's own body carries the speed that pushes him across.
    const Character* knight = other.GetComponent<Character>();
    if (!knight) return;
    // Speed scales the axis, so a knight whose speed is 0 cannot cross however far the stick is
    // held. With speed 5 and axis -0.4 the push is -2, which passes for Left and fails for Right.
    const float push = knight->CurrentCharacterStatus.Speed * eng::Input::GetAxis("Horizontal");
    const bool towards = MoveDirection == Direction::Right ? push > 0.0f : push < 0.0f;
    if (!towards) return;
    // Without a Target the walk ends at the border's own position.
    const eng::Vector3 target = Target ? Target->position() : transform().position();
    level->ChangeEnvironment(TargetRoundId, target);
    _hasMoved = true;
}

void EnvironmentBorder::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) _hasMoved = false;
}

void EnvironmentBorder::Reflect(eng::TypeBuilder<EnvironmentBorder>& t) {
    t.Field("MoveDirection", &EnvironmentBorder::MoveDirection)
        .Field("Id", &EnvironmentBorder::Id)
        .Field("TargetRoundId", &EnvironmentBorder::TargetRoundId)
        .Field("Target", &EnvironmentBorder::Target)
        .Method("SetActiveCollider", &EnvironmentBorder::SetActiveCollider);
}

ENG_REGISTER(EnvironmentBorder, eng::Behaviour)

}  // namespace game
