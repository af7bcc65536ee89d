#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/ItemPack.h"

namespace game {

// The lock over a rune slot that starts closed. Spending RequireItem (Amount units of the
// rune shard) opens it for good: its id goes into PlayerData.UnlockedSlotList, and on
// every later visit the lock hides itself.
class SlotLock : public eng::Behaviour {
public:
    ItemPack RequireItem;
    int SlotLockId = 0;
    eng::Ref<eng::GameObject> SlotNotif;
    eng::EventList<> OnUnlockSlot;

    void OnEnable() override;

    // The lock's button: tells what is missing, or asks whether to spend the price.
    void UnlockSlot();
    // The yes of the question. The count is taken again: a price no longer owned opens nothing.
    void ProceedUnlock();

    eng::Sprite* requireItemSprite() const { return _requireItemSprite.get(); }

    static void Reflect(eng::TypeBuilder<SlotLock>& t);

private:
    int Owned() const;

    eng::Ref<eng::Sprite> _requireItemSprite;
};

}  // namespace game
