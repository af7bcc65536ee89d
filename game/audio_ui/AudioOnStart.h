#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A marker that older scenes still carry; it does nothing.
class AudioOnStart : public eng::Behaviour {
public:
    static void Reflect(eng::TypeBuilder<AudioOnStart>& t);
};

}  // namespace game
