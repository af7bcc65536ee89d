#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Color.h"

namespace eng {

// HTML colour codes and names, as content and authored tables write them.
class ColorUtility {
public:
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits of either case) or a common colour
    // name ("red", "Cyan", ...: case does not count). Nothing for anything else; never throws.
    static std::optional<Color> TryParseHtmlString(std::string_view text);
};

}  // namespace eng
