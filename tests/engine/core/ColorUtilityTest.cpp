/*
 * Runs a table of colour texts through TryParseHtmlString and compares the channels, or expects no
 * value. Hex codes need a leading # and three, four, six or eight digits, while names match in any
 * letter case. Malformed text gives an empty optional, with no fallback colour.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/ColorUtility.h"

using eng::Color;
using eng::ColorUtility;

namespace {

TEST(ColorUtility, ParsesHtmlCodesAndNames) {
    // In the short forms each digit is doubled, so the 8 in "#F80" becomes 0x88 = 136. When alpha
    // is left out it is 1.
    const struct {
        std::string text;
        std::optional<Color> color;
    } cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"#00ff0080", Color(0, 1, 0, 128.0f / 255.0f)},
        {"#F80", Color(1, 136.0f / 255.0f, 0, 1)},
        {"#F808", Color(1, 136.0f / 255.0f, 0, 136.0f / 255.0f)},
        {"#000", Color(0, 0, 0, 1)},
        {"red", Color(1, 0, 0, 1)},
        {"Cyan", Color(0, 1, 1, 1)},
        {"GREY", Color(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1)},
        {"orange", Color(1, 165.0f / 255.0f, 0, 1)},
        {"lightblue", Color(173.0f / 255.0f, 216.0f / 255.0f, 230.0f / 255.0f, 1)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#12", std::nullopt},
        {"#12345", std::nullopt},
        {"#1234567", std::nullopt},
        {"#GG0000", std::nullopt},
        {"FF0000", std::nullopt},
        {"#FF0000 ", std::nullopt},
        {"gray", std::nullopt},  // only the spelling "grey"
        {"notacolour", std::nullopt},
    };
    for (const auto& c : cases) {
        // The quotes make the empty text and the trailing space visible in a failure message.
        SCOPED_TRACE("'" + c.text + "'");
        const std::optional<Color> got = ColorUtility::TryParseHtmlString(c.text);
        ASSERT_EQ(got.has_value(), c.color.has_value());
        // Both sides are empty here, so there are no channels to compare.
        if (!got) continue;
        EXPECT_FLOAT_EQ(got->r, c.color->r);
        EXPECT_FLOAT_EQ(got->g, c.color->g);
        EXPECT_FLOAT_EQ(got->b, c.color->b);
        EXPECT_FLOAT_EQ(got->a, c.color->a);
    }
}

}  // namespace
