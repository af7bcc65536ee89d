#pragma once
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/EventList.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One sector of the soul-essence reel: its symbol, weight, target and the effect its
// authored callback sets off. Id 0 is the empty sector.
struct SlotSector {
    int Id = 0;
    float Duration = 0.0f;  // seconds of effect; the heal sectors also read it as a percentage
    std::string SectorName;
    eng::AssetRef<eng::Sprite> SectorSprite;
    int TargetLayerMask = 0;
    int Probability = 100;  // weight of the draw
    eng::EventList<> ChoosenCallback;

    static void Reflect(eng::TypeBuilder<SlotSector>& t);
};

}  // namespace game
