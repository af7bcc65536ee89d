#pragma once
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The audible area of the battle scene: a box of fixed size kept centred on Follow. Sounds
// placed outside it are not played.
class AudioListenerArea : public Singleton<AudioListenerArea> {
public:
    eng::Bounds AudioArea;  // only its size is authored
    eng::Ref<eng::Transform> Follow;

    // The edges count as inside; z is ignored.
    bool WithinArea(const eng::Vector3& position);

    static void Reflect(eng::TypeBuilder<AudioListenerArea>& t);
};

}  // namespace game
