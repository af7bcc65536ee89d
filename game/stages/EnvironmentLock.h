#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Holds every round-border update back while it is active (during a scripted scene, say).
class EnvironmentLock : public eng::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(eng::TypeBuilder<EnvironmentLock>& t);
};

}  // namespace game
