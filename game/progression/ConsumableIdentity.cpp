/*
 * Lists a consumable definition's four fields by name for the engine's reflection and registers
 * the struct, which ConsumableManager holds as a list.
 */
#include "game/progression/ConsumableIdentity.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void ConsumableIdentity::Reflect(eng::TypeBuilder<ConsumableIdentity>& t) {
    t.Field("UniqueId", &ConsumableIdentity::UniqueId)
        .Field("Type", &ConsumableIdentity::Type)
        .Field("Effect", &ConsumableIdentity::Effect)
        .Field("IconSprite", &ConsumableIdentity::IconSprite);
}

ENG_REGISTER_STRUCT(ConsumableIdentity)

}  // namespace game
