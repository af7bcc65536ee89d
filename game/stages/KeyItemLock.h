#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Shows its object only to a player who owns the key item (at level 1).
class KeyItemLock : public eng::Behaviour {
public:
    int KeyItemUniqueId = 0;

    void OnEnable() override;

    static void Reflect(eng::TypeBuilder<KeyItemLock>& t);
};

}  // namespace game
