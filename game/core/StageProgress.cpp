#include "game/core/StageProgress.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

// The saved keys, in declaration order.
struct StageProgressFields {
    template <class V, class F>
    static void Each(V& v, F&& f) {
        f("CodeId", v.CodeId);
        f("ZoneId", v.ZoneId);
        f("StageId", v.StageId);
        f("StageScore", v.StageScore);
    }
};

}  // namespace

GAME_JSON_RECORD(StageProgress, StageProgressFields)

}  // namespace game
