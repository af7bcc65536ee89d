#pragma once
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/StatusEffect.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A fighter's holder of status effects. For now only the question whether an effect of a
// kind is active; applying, resisting and ending effects come with the status effects.
class StatusEffectEquip : public eng::Behaviour {
public:
    std::map<StatusEffectType, eng::Ref<StatusEffect>> ActiveStatusDict;

    bool HasEffect(StatusEffectType type) const { return ActiveStatusDict.contains(type); }

    static void Reflect(eng::TypeBuilder<StatusEffectEquip>& t);
};

}  // namespace game
