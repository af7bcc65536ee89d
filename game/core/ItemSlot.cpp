#include "game/core/ItemSlot.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

// The saved keys, in declaration order.
struct ItemSlotFields {
    template <class V, class F>
    static void Each(V& v, F&& f) {
        f("SlotId", v.SlotId);
        f("ItemInSlot", v.ItemInSlot);
    }
};

}  // namespace

GAME_JSON_RECORD(ItemSlot, ItemSlotFields)

}  // namespace game
