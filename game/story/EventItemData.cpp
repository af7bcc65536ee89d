/*
 * Registers the item type with reflection under its base, exposing the spawn limit and character
 * ids.
 */
#include "game/story/EventItemData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void EventItemData::Reflect(eng::TypeBuilder<EventItemData>& t) {
    t.Field("MaxSpawn", &EventItemData::MaxSpawn).Field("CharacterId", &EventItemData::CharacterId);
}

ENG_REGISTER(EventItemData, CollectibleItemData)

}  // namespace game
