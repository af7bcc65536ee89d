/*
 * Ties LevelManager's environment lock to this component's enabled state: taken on enable, given
 * back on disable, and skipped when there is no LevelManager.
 */
#include "game/stages/EnvironmentLock.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/stages/LevelManager.h"

namespace game {

void EnvironmentLock::OnEnable() {
    if (LevelManager* level = LevelManager::TryGetInstance()) level->LockEnvi(true);
}

void EnvironmentLock::OnDisable() {
    if (LevelManager* level = LevelManager::TryGetInstance()) level->LockEnvi(false);
}

void EnvironmentLock::Reflect(eng::TypeBuilder<EnvironmentLock>&) {}

ENG_REGISTER(EnvironmentLock, eng::Behaviour)

}  // namespace game
