#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Color.h"

namespace game::DialogueEngine {

// Reads one cell of a dialogue script or of the character lookup CSV. A cell that does
// not parse gives the caller's default; numbers use a point as decimal separator and may
// be surrounded by blanks.
class DialogueCell {
public:
    DialogueCell() = delete;

    static std::optional<int> TryInt(std::string_view cell);
    static std::optional<float> TryDecimal(std::string_view cell);
    static int Int(std::string_view cell, int fallback) { return TryInt(cell).value_or(fallback); }
    static float Decimal(std::string_view cell, float fallback) { return TryDecimal(cell).value_or(fallback); }
    // An HTML colour code ("#RRGGBB" and the other forms of the engine's parser).
    static eng::Color Colour(std::string_view cell, const eng::Color& fallback);
    // The time flag: 1, or anything that is not an integer, runs the effect unscaled.
    static bool IgnoreTimeScale(std::string_view cell);
};

}  // namespace game::DialogueEngine
