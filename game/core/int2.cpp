#include "game/core/int2.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

// The saved keys, in declaration order.
struct int2Fields {
    template <class V, class F>
    static void Each(V& v, F&& f) {
        f("From", v.From);
        f("To", v.To);
    }
};

}  // namespace

GAME_JSON_RECORD(int2, int2Fields)

}  // namespace game
