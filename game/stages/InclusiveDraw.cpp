#include "game/stages/InclusiveDraw.h"

#include <cstdint>

#include "engine/core/Random.h"

namespace game {

int InclusiveDraw::Range(int from, int to) {
    if (to < from) return from;
    // At most 2^32 values: scale one 32-bit draw onto the span without a modulo.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(to) - from) + 1u;
    const std::uint64_t offset = (static_cast<std::uint64_t>(eng::Random::NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(from) + static_cast<std::int64_t>(offset));
}

}  // namespace game
