#include "game/core/CollectibleItem.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

// The saved keys, in declaration order.
struct CollectibleItemFields {
    template <class V, class F>
    static void Each(V& v, F&& f) {
        f("UniqueId", v.UniqueId);
        f("ItemType", v.ItemType);
        f("Level", v.Level);
        f("Id", v.Id);
    }
};

}  // namespace

GAME_JSON_RECORD(CollectibleItem, CollectibleItemFields)

}  // namespace game
