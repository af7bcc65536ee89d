/*
 * Registers a spawner entry's name and draw weight by name with the engine's reflection.
 */
#include "game/stages/Monster.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void Monster::Reflect(eng::TypeBuilder<Monster>& t) {
    t.Field("MonsterName", &Monster::MonsterName)
        .Field("Probability", &Monster::Probability);
}

ENG_REGISTER_STRUCT(Monster)

}  // namespace game
