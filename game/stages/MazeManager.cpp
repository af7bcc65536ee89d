/*
 * Does all its work once, in Start: it finds the round whose traps include TrapId, draws a layout
 * and places a copy at that round's floor. If no round matches, the list is empty or the floor is
 * missing, it switches its own object off.
 */
#include "game/stages/MazeManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Floor.h"
#include "game/stages/LevelManager.h"
#include "game/stages/RoundPlacement.h"

namespace game {

void MazeManager::Start() {
    _roundId = -1;
    if (LevelManager* level = LevelManager::TryGetInstance()) {
        // The search stops at the first match, so a trap listed in rounds 2 and 5 gets its maze in
        // round 2 only.
        for (int r = 0; r < level->MaxRoundCount; ++r) {
            if (level->HasTrap(r, TrapId)) {
                _roundId = r;
                break;
            }
        }
    }
    if (_roundId < 0 || MazeList.empty()) {
        gameObject().SetActive(false);
        return;
    }
    const Floor* floor = RoundPlacement::FloorAt(_roundId);
    if (!floor) {
        eng::Log::Warning("MazeManager on '" + gameObject().name + "': round " + std::to_string(_roundId) +
                          " has no floor in the walkable floor's list; no maze is placed. Add a floor for every round.");
        gameObject().SetActive(false);
        return;
    }
    // The upper end is left out: three layouts give 0, 1 or 2.
    const int pick = eng::Random::Range(0, static_cast<int>(MazeList.size()));
    eng::GameObject* layout = MazeList[static_cast<size_t>(pick)].get();
    if (!layout) return;
    _placed = eng::Instantiate(*layout);
    if (eng::GameObject* maze = _placed.get()) maze->transform().SetPosition(floor->transform().position());
}

void MazeManager::Reflect(eng::TypeBuilder<MazeManager>& t) {
    t.Field("TrapId", &MazeManager::TrapId).Field("MazeList", &MazeManager::MazeList);
}

ENG_REGISTER(MazeManager, eng::Behaviour)

}  // namespace game
