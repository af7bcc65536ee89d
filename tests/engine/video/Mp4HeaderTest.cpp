/*
 * Builds small MP4 files byte by byte and checks what the header reader makes of them. The helpers
 * nest: the number writers fill a payload, a box function puts size and type before it, and Join
 * lays boxes end to end. One table holds layouts that must give a length, another holds damaged
 * ones that must fail with a telling message. Tests that read from disk use the runtime fixture;
 * the rest work on bytes in memory.
 */
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/video/Mp4Header.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

using Bytes = std::vector<std::uint8_t>;

// MP4 numbers are big-endian, so the highest byte goes first: 600 is written as 0, 0, 2, 88.
void Put32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}
void Put64(Bytes& b, std::uint64_t v) {
    Put32(b, static_cast<std::uint32_t>(v >> 32));
    Put32(b, static_cast<std::uint32_t>(v));
}
// Writes exactly four characters without a terminator, so t must have at least four.
void PutType(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}
// A box with a 32-bit size written as given (the true size when 0xFFFFFFFF is passed as "auto").
Bytes BoxWithSize(std::uint32_t size, const char* type, const Bytes& payload) {
    Bytes b;
    Put32(b, size);
    PutType(b, type);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}
// The size of a box counts its own header, 4 bytes of size and 4 of type, so an empty box says 8.
Bytes Box(const char* type, const Bytes& payload) {
    return BoxWithSize(static_cast<std::uint32_t>(8 + payload.size()), type, payload);
}
// A size field of 1 means that the real size follows the type as 64 bits, which makes the header
// 16 bytes. A claimed size of 0 stands for the true one; any other value is written even if it is
// false.
Bytes LargeBox(const char* type, const Bytes& payload, std::uint64_t claimed = 0) {
    Bytes b;
    Put32(b, 1);
    PutType(b, type);
    Put64(b, claimed ? claimed : 16 + payload.size());
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// 8 bytes of payload make this box 16 bytes long, which is why the messages below place the next
// box at byte 16.
Bytes Ftyp() {
    Bytes p;
    PutType(p, "isom");
    Put32(p, 0x200);
    return Box("ftyp", p);
}
// Version 0: version/flags, creation, modification, timescale, duration.
Bytes Mvhd0(std::uint32_t timescale, std::uint32_t duration, int version = 0) {
    Bytes p;
    // The version is the top byte of this field and the flags are the lower three. Passing another
    // version changes only that byte; the fields keep the version 0 layout.
    Put32(p, static_cast<std::uint32_t>(version) << 24);
    Put32(p, 0);
    Put32(p, 0);
    Put32(p, timescale);
    Put32(p, duration);
    return Box("mvhd", p);
}
// Version 1 widens both dates and the duration to 64 bits but leaves the timescale at 32, so its
// payload is 32 bytes against 20 for version 0.
Bytes Mvhd1(std::uint32_t timescale, std::uint64_t duration) {
    Bytes p;
    Put32(p, 1u << 24);
    Put64(p, 0);
    Put64(p, 0);
    Put32(p, timescale);
    Put64(p, duration);
    return Box("mvhd", p);
}

class Mp4HeaderFiles : public eng::testing::RuntimeFixture {};

TEST_F(Mp4HeaderFiles, ReadsTheFixtureFile) {
    std::string error;
    auto h = Mp4Header::ReadFile(FixturesDir() / "video" / "Clip.mp4", &error);
    ASSERT_TRUE(h) << error;
    EXPECT_EQ(h->timescale, 600u);
    EXPECT_EQ(h->duration, 1500u);
    EXPECT_DOUBLE_EQ(h->seconds(), 2.5);
}

TEST(Mp4Header, FindsTheMovieHeaderWhereverTheBoxesPutIt) {
    struct Case {
        const char* what;
        Bytes file;
        double seconds;
    };
    const Bytes mdat = Box("mdat", Bytes(40, 0xAB));
    // Seconds are duration / timescale, for example 8100000 / 90000 = 90. The layouts make the
    // reader step over boxes it does not need, at the top level and inside moov.
    const Case cases[] = {
        {"version 0", Join({Ftyp(), Box("moov", Mvhd0(1000, 12500))}), 12.5},
        {"version 1", Join({Ftyp(), Box("moov", Mvhd1(90000, 8100000))}), 90.0},
        {"moov after the media data, 64-bit sizes", Join({Ftyp(), LargeBox("mdat", Bytes(40, 1)),
                                                          LargeBox("moov", Mvhd0(600, 300))}), 0.5},
        {"other boxes before mvhd", Join({Ftyp(), Box("free", {}), Box("moov", Join({Box("trak", Bytes(12, 0)),
                                                                                     Mvhd0(10, 25)}))}), 2.5},
        {"a uuid box on the way", Join({Box("uuid", Bytes(16, 7)), mdat, Box("moov", Mvhd0(4, 6))}), 1.5},
        {"moov running to the end (size 0)", Join({Ftyp(), BoxWithSize(0, "moov", Mvhd0(2, 3))}), 1.5},
    };
    for (const Case& c : cases) {
        std::string error;
        auto h = Mp4Header::Parse(c.file, &error);
        ASSERT_TRUE(h) << c.what << ": " << error;
        EXPECT_DOUBLE_EQ(h->seconds(), c.seconds) << c.what;
    }
}

TEST(Mp4Header, RejectsMalformedBoxesWithoutReadingPastThem) {
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;  // part of the message
    };
    Bytes truncatedMvhd = Box("moov", Mvhd0(600, 1500));
    // The whole moov is 8 + 28 = 36 bytes and is cut to 30.
    truncatedMvhd.resize(truncatedMvhd.size() - 6);
    // The new size fits in the lowest size byte, so patching that one is enough. The moov is then
    // consistent, while its mvhd still claims 28 bytes with 22 left.
    truncatedMvhd[3] = static_cast<std::uint8_t>(truncatedMvhd.size());  // moov fits, its mvhd does not
    Bytes shortMvhd;
    // Says version 1 but carries only 8 bytes of the 32 that version needs.
    Put32(shortMvhd, 1u << 24);
    Put32(shortMvhd, 0);
    // The huge sizes test the bounds check: at byte 16, a size of 2^64 - 1 added to the offset
    // would wrap round to 15 and seem to fit. A uuid box needs 8 + 16 = 24 bytes for its id, so 20
    // is too few. In the plain text case the letters "hell" are read as a size far beyond the 12
    // bytes present.
    const Case cases[] = {
        {"empty", {}, "no 'moov' box"},
        {"half a header", {0, 0, 0, 16, 'f'}, "truncated box header at byte 0"},
        {"a box claiming 4 GB", Join({BoxWithSize(0xFFFFFFF0u, "ftyp", Bytes(8, 0)), Box("moov", Mvhd0(1, 1))}),
         "box 'ftyp' at byte 0 claims 4294967280 bytes but only"},
        {"a 64-bit size of 2^63", Join({Ftyp(), LargeBox("moov", Mvhd0(1, 1), 1ull << 63)}), "claims"},
        {"a 64-bit size of 2^64 - 1", Join({Ftyp(), LargeBox("moov", Mvhd0(1, 1), ~0ull)}), "claims"},
        {"a 64-bit size below its header", Join({LargeBox("moov", Mvhd0(1, 1), 8)}), "smaller than its header"},
        {"a size below the header", Join({BoxWithSize(4, "free", {}), Box("moov", Mvhd0(1, 1))}),
         "smaller than its header"},
        {"a 64-bit size cut off", Join({Ftyp(), Bytes{0, 0, 0, 1, 'm', 'o', 'o', 'v', 0, 0}}), "truncated size"},
        {"a uuid box too small for its id", Join({BoxWithSize(20, "uuid", Bytes(12, 0)), Box("moov", Mvhd0(1, 1))}),
         "smaller than its header"},
        {"mvhd running past its moov", Join({Ftyp(), truncatedMvhd}), "box 'mvhd' at byte"},
        {"mvhd too short", Join({Ftyp(), Box("moov", Box("mvhd", shortMvhd))}), "truncated 'mvhd' box"},
        {"mvhd version 1 too short", Join({Ftyp(), Box("moov", Mvhd0(1, 1, 1))}), "truncated 'mvhd' box"},
        {"mvhd of an unknown version", Join({Ftyp(), Box("moov", Mvhd0(600, 1500, 2))}), "unknown 'mvhd' version 2"},
        {"timescale 0", Join({Ftyp(), Box("moov", Mvhd0(0, 1500))}), "timescale is 0"},
        {"unknown length (v0)", Join({Ftyp(), Box("moov", Mvhd0(600, 0xFFFFFFFFu))}), "not known"},
        {"unknown length (v1)", Join({Ftyp(), Box("moov", Mvhd1(600, ~0ull))}), "not known"},
        {"no moov", Ftyp(), "no 'moov' box"},
        {"moov without mvhd", Join({Ftyp(), Box("moov", Box("trak", {}))}), "no 'mvhd' box"},
        {"mvhd outside moov", Join({Ftyp(), Mvhd0(600, 1500)}), "no 'moov' box"},
        {"trailing bytes after the last box", Join({Ftyp(), Bytes{1, 2, 3}}), "truncated box header at byte 16"},
        {"not an mp4", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "claims"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto h = Mp4Header::Parse(c.file, &error);
        EXPECT_FALSE(h) << c.what;
        // Only a part of the message is compared, so the table need not repeat offsets and counts
        // in full.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Mp4Header, GivesUpOnEndlessRowsOfBoxes) {
    Bytes file;
    // The <= adds one box more than the limit. Each is a valid empty box, so only the count can be
    // the reason for refusing.
    for (int i = 0; i <= Mp4Header::kMaxBoxesPerLevel; ++i) {
        auto b = Box("free", {});
        file.insert(file.end(), b.begin(), b.end());
    }
    std::string error;
    EXPECT_FALSE(Mp4Header::Parse(file, &error));
    EXPECT_EQ(error, "too many boxes");
}

TEST_F(Mp4HeaderFiles, AFileClaimingMoreThanItHoldsIsRefused) {
    const auto path = dataDir / "huge.mp4";
    Bytes file = Join({Ftyp(), LargeBox("mdat", Bytes(8, 0), 1ull << 40), Box("moov", Mvhd0(1, 1))});
    // Binary mode keeps the bytes as they are. The stream is a temporary, so it is closed at the
    // end of this statement, before the file is read back.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
    std::string error;
    EXPECT_FALSE(Mp4Header::ReadFile(path, &error));
    // 1ull << 40 is the number in the message; the box follows the 16 bytes of ftyp.
    EXPECT_NE(error.find("box 'mdat' at byte 16 claims 1099511627776 bytes"), std::string::npos) << error;
    EXPECT_FALSE(Mp4Header::ReadFile(dataDir / "missing.mp4", &error));
    EXPECT_EQ(error, "cannot read the file");
}

}  // namespace
