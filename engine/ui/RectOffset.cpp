/*
 * Registers the four edges with reflection under their own names, so padding can be read and
 * written edge by edge.
 */
#include "engine/ui/RectOffset.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void RectOffset::Reflect(TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

ENG_REGISTER_STRUCT(RectOffset)

}  // namespace eng
