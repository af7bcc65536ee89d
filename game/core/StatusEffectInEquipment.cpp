#include "game/core/StatusEffectInEquipment.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

// The saved keys, in declaration order.
struct StatusEffectInEquipmentFields {
    template <class V, class F>
    static void Each(V& v, F&& f) {
        f("StatusType", v.StatusType);
        f("ApplyOnHit", v.ApplyOnHit);
        f("Chance", v.Chance);
    }
};

}  // namespace

GAME_JSON_RECORD(StatusEffectInEquipment, StatusEffectInEquipmentFields)

}  // namespace game
