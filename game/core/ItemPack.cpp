#include "game/core/ItemPack.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

// The saved keys, in declaration order.
struct ItemPackFields {
    template <class V, class F>
    static void Each(V& v, F&& f) {
        f("UniqueId", v.UniqueId);
        f("Level", v.Level);
        f("Id", v.Id);
        f("Amount", v.Amount);
    }
};

}  // namespace

GAME_JSON_RECORD(ItemPack, ItemPackFields)

}  // namespace game
