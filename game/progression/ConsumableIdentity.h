#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "game/progression/ConsumableType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One consumable's definition in the battle scene's table.
struct ConsumableIdentity {
    int UniqueId = 0;
    ConsumableType Type = ConsumableType::MaxHPUp;
    int Effect = 0;  // a percentage for the types whose factor is divided by 100
    eng::AssetRef<eng::Sprite> IconSprite;

    static void Reflect(eng::TypeBuilder<ConsumableIdentity>& t);
};

}  // namespace game
