/*
 * Follows the level's round changes and raises OnActive or OnInactive according to whether the new
 * round is in the trap's list. Start fills that list and measures the offset from the walkable
 * area, then handles the current round itself. When active, the trap is moved to the current
 * area's centre plus that offset.
 */
#include "game/stages/TrapComponent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/WalkableFloor.h"
#include "game/stages/LevelManager.h"
#include "game/stages/RoundPlacement.h"

namespace game {

void TrapComponent::OnEnable() {
    if (LevelManager* level = LevelManager::TryGetInstance()) level->OnChangeRound.Add(this, &TrapComponent::OnChangeEnvironment);
}

void TrapComponent::OnDisable() {
    if (LevelManager* level = LevelManager::TryGetInstance()) {
        // Undoes the subscription made in OnEnable, so a disabled trap hears no round changes and
        // enabling it again does not add a second handler.
        level->OnChangeRound.Remove(this, &TrapComponent::OnChangeEnvironment);
    }
}

void TrapComponent::Start() {
    RoundPlacement::CollectTrapRounds(TrapId, TrapRoundIdList, nullptr);
    // No round uses this trap, so it switches itself off, which also ends its subscription.
    if (TrapRoundIdList.empty()) {
        gameObject().SetActive(false);
        return;
    }
    if (WalkableFloor* floor = WalkableFloor::TryGetInstance()) {
        // Must be measured before the first placement. With the area's centre at x 10 and the trap
        // at 13 the offset is 3; in an area centred at 40 the trap then stands at 43.
        _relativePosToWalkArea = transform().position() - floor->CurrentWalkableArea().center;
    }
    // The round already running is handled by hand, so the trap need not wait for the next change.
    if (LevelManager* level = LevelManager::TryGetInstance()) OnChangeEnvironment(level->CurrentActiveRoundId);
}

void TrapComponent::OnChangeEnvironment(int roundId) {
    if (std::find(TrapRoundIdList.begin(), TrapRoundIdList.end(), roundId) == TrapRoundIdList.end()) {
        OnInactive.Invoke();
        return;
    }
    OnActive.Invoke();
    PlaceInCurrentArea();
}

// Skips the round list, so it also works in a round the trap is not listed for.
void TrapComponent::ActivateAtCurrentRound() {
    OnActive.Invoke();
    PlaceInCurrentArea();
}

void TrapComponent::PlaceInCurrentArea() {
    // Without a walkable floor there is no area to follow; the trap stays where it is.
    if (WalkableFloor* floor = WalkableFloor::TryGetInstance()) {
        transform().SetPosition(floor->CurrentWalkableArea().center + _relativePosToWalkArea);
    }
}

void TrapComponent::Reflect(eng::TypeBuilder<TrapComponent>& t) {
    t.Field("TrapId", &TrapComponent::TrapId)
        .Field("OnInactive", &TrapComponent::OnInactive)
        .Field("OnActive", &TrapComponent::OnActive)
        .Method("OnChangeEnvironment", &TrapComponent::OnChangeEnvironment)
        .Method("ActivateAtCurrentRound", &TrapComponent::ActivateAtCurrentRound);
}

ENG_REGISTER(TrapComponent, eng::Behaviour)

}  // namespace game
