#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Plays one battle sound by name, at the listener, whenever it is enabled.
class SimpleSfxPlayer : public eng::Behaviour {
public:
    std::string SfxName;

    void OnEnable() override;

    static void Reflect(eng::TypeBuilder<SimpleSfxPlayer>& t);
};

}  // namespace game
