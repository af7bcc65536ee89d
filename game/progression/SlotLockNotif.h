#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/ItemPack.h"

namespace game {

// The badge beside a slot lock: shown while the player owns enough to open it.
class SlotLockNotif : public eng::Behaviour {
public:
    // The same price as its lock.
    ItemPack RequireItem;

    void OnEnable() override;
    // Once hidden, the badge gets no further enable this visit and stays hidden.
    void UpdateNotif();

    static void Reflect(eng::TypeBuilder<SlotLockNotif>& t);
};

}  // namespace game
