#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Base64.h"

namespace {
using eng::Base64;

struct Vector {
    std::string bytes;
    std::string text;
};

// RFC 4648 section 10, plus the two characters beyond the letters and digits.
const std::vector<Vector> kVectors = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xFB\xFF", "+/8="},
    {std::string("\0\0\0", 3), "AAAA"},
};

TEST(Base64, EncodesAndDecodesKnownVectors) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.text);
        EXPECT_EQ(Base64::Encode(v.bytes), v.text);
        auto decoded = Base64::Decode(v.text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), v.bytes);
    }
}

TEST(Base64, RefusesMalformedText) {
    const std::vector<std::string> bad = {
        "Zg",         // length not a multiple of four
        "Zg=",        // same
        "Zm9vY",      // same
        "Zm9v!mFy",   // character outside the alphabet
        "Zm9v-_Fy",   // URL-safe alphabet is not standard Base64
        "Zm9 vYmFy",  // whitespace
        "Zm9vYmFy\n", // trailing newline
        "====",       // padding only
        "Z===",       // three padding characters
        "Zg==Zm9v",   // padding before the end
        "Zm=v",       // padding inside a group
        "Zh==",       // non-zero bits under the padding
        "Zm9=",       // same, one padding character
        std::string("Zg\0=", 4),
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
}

}  // namespace
