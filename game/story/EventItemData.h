#pragma once
#include <string>
#include <vector>

#include "game/core/CollectibleItemData.h"

namespace game {

// An item tied to an event: how many may be spawned and which characters may drop it.
class EventItemData : public CollectibleItemData {
public:
    int MaxSpawn = 1;
    std::vector<std::string> CharacterId;

    static void Reflect(eng::TypeBuilder<EventItemData>& t);
};

}  // namespace game
