#pragma once
#include "engine/core/Behaviour.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One active effect on one fighter. For now only its kind; the effects themselves come
// with the status effects.
class StatusEffect : public eng::Behaviour {
public:
    StatusEffectType StatusType = StatusEffectType::Poison;

    static void Reflect(eng::TypeBuilder<StatusEffect>& t);
};

}  // namespace game
