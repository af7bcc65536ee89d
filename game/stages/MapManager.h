#pragma once
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The world map's scene manager. It holds the touch sensitivities the map was tuned with;
// nothing reads them yet.
class MapManager : public Singleton<MapManager> {
public:
    float TouchSensitivity_x = 10.0f;
    float TouchSensitivity_y = 10.0f;

    static void Reflect(eng::TypeBuilder<MapManager>& t);
};

}  // namespace game
