/*
 * Registers the two touch sensitivities by name with the engine's reflection; there is no
 * behaviour here.
 */
#include "game/stages/MapManager.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void MapManager::Reflect(eng::TypeBuilder<MapManager>& t) {
    t.Field("TouchSensitivity_x", &MapManager::TouchSensitivity_x)
        .Field("TouchSensitivity_y", &MapManager::TouchSensitivity_y);
}

ENG_REGISTER(MapManager, eng::Behaviour)

}  // namespace game
