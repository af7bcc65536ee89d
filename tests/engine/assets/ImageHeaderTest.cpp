/*
 * Builds the opening bytes of PNG files by hand, writes them to disk one case at a time and checks
 * the size that ReadPngSize reports. Header supplies the bytes, and the table damages them by
 * cutting, zeroing or renaming parts. A bad file must give an empty optional, not a size of zero.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/ImageHeader.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

std::string Header(uint32_t length, const char* type, uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    auto be = [&](uint32_t v) {
        // Highest byte first, as PNG stores integers: 0x10203 becomes 00 01 02 03, which reads
        // back as 66051.
        for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    be(length);
    s += type;
    be(w);
    be(h);
    // The result is 24 bytes, 8 + 4 + 4 + 4 + 4, so cutting it to 20 keeps the width and loses the
    // height.
    return s;
}

using ImageHeaderTest = eng::testing::RuntimeFixture;

TEST_F(ImageHeaderTest, ReadsThePixelSizeOfPngFilesOnly) {
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        int w, h;
    };
    const std::vector<Case> cases = {
        {"plain", Header(13, "IHDR", 640, 480) + std::string(5, '\0'), true, 640, 480},
        {"large", Header(13, "IHDR", 0x10203, 7), true, 66051, 7},
        {"cut short", Header(13, "IHDR", 640, 480).substr(0, 20), false, 0, 0},
        {"zero width", Header(13, "IHDR", 0, 480), false, 0, 0},
        {"too wide", Header(13, "IHDR", 0x80000000u, 1), false, 0, 0},
        {"first chunk not IHDR", Header(13, "IDAT", 640, 480), false, 0, 0},
        {"not a png", std::string("GIF89a") + std::string(30, 'x'), false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto path = dataDir / "image.png";
        {
            // The inner scope closes the stream, so the bytes are on disk before ReadPngSize opens
            // the file.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        auto size = ImageHeader::ReadPngSize(path);
        ASSERT_EQ(size.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(size->width, c.w);
            EXPECT_EQ(size->height, c.h);
        }
    }
    EXPECT_FALSE(ImageHeader::ReadPngSize(dataDir / "missing.png").has_value());
}

}  // namespace
