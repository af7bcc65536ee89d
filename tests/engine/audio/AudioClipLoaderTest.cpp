/*
 * Checks the two ways of making clips: LoadWavClip from the bytes of a WAV file and LoadClipsJson
 * from a text of names and lengths. The small writers at the top assemble WAV files in memory,
 * chunk by chunk, so a case can state a wrong size or leave a chunk out. Good input is checked
 * through the clip's fields. Bad input must give no clip, an error text and a warning in the
 * fixture's log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLoader.h"
#include "engine/platform/Files.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

using ClipLoading = eng::testing::RuntimeFixture;

// Writes exactly four characters and no terminator, so a shorter tag needs its padding space, as
// in "fmt ".
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
// Lowest byte first, as RIFF stores integers: 8000 is 0x1F40 and becomes 40 1F 00 00.
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// The defaults describe 16-bit mono PCM at 8000 Hz. The tests fill this by position, so the order
// of the fields matters. Nothing ties blockAlign to channels and bits, which lets a case set one
// of them to zero alone.
struct Fmt {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t blockAlign = 2;
    uint16_t bits = 16;
};

// Gives 24 bytes: an 8-byte chunk header and the 16-byte body it declares. The byte rate is
// derived, for example 8000 * 2 = 16000 for the defaults.
std::vector<uint8_t> FmtChunk(const Fmt& f) {
    std::vector<uint8_t> b;
    PutTag(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, f.format);
    PutU16(b, f.channels);
    PutU32(b, f.rate);
    PutU32(b, f.rate * f.blockAlign);
    PutU16(b, f.blockAlign);
    PutU16(b, f.bits);
    return b;
}

// The declared size and the number of zero bytes that follow are separate, so a case can claim
// more data than it has. No padding byte is added, so an odd size would misplace a chunk after it.
std::vector<uint8_t> DataChunk(uint32_t declared, uint32_t actual) {
    std::vector<uint8_t> b;
    PutTag(b, "data");
    PutU32(b, declared);
    b.resize(b.size() + actual, 0);
    return b;
}

std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> body;
    PutTag(body, "WAVE");
    for (const auto& c : chunks) {
        for (uint8_t v : c) body.push_back(v);
    }
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The size counts from the "WAVE" tag onwards, so it is 8 less than the length of the whole
    // file.
    PutU32(out, static_cast<uint32_t>(body.size()));
    for (uint8_t v : body) out.push_back(v);
    return out;
}

TEST_F(ClipLoading, WavFixtureGivesItsLengthFromTheSampleCount) {
    auto bytes = Files::ReadBytes(FixturesDir() / "audio" / "tone_8k_mono_4000.wav");
    ASSERT_TRUE(bytes.has_value());
    std::string error;
    auto clip = LoadWavClip("Tone", *bytes, &error);
    ASSERT_NE(clip, nullptr) << error;
    // 4000 frames of 16-bit mono at 8000 Hz, behind an odd-sized LIST chunk.
    EXPECT_EQ(clip->name, "Tone");
    EXPECT_EQ(clip->samples, 4000);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->frequency, 8000);
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
}

TEST_F(ClipLoading, WavLengthUsesBlockSizeAndRateInAnyChunkOrder) {
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        long long frames;
        float length;
    };
    Fmt stereoFloat{3, 2, 48000, 8, 32};
    // This format code is used with a plain 16-byte body and no extension fields, and the loader
    // must still accept it.
    Fmt extensible{0xFFFE, 2, 44100, 4, 16};
    const Case cases[] = {
        // 76800 bytes / 8 per frame = 9600 frames at 48 kHz
        {"stereo float", Riff({FmtChunk(stereoFloat), DataChunk(76800, 76800)}), 9600, 0.2f},
        {"data before fmt", Riff({DataChunk(76800, 76800), FmtChunk(stereoFloat)}), 9600, 0.2f},
        // 44100 * 4 bytes = one second
        {"extensible", Riff({FmtChunk(extensible), DataChunk(176400, 176400)}), 44100, 1.0f},
        // a streaming writer's unfinished size: only the 16000 bytes present count
        {"data size past the end", Riff({FmtChunk(Fmt{}), DataChunk(0xFFFFFFFFu, 16000)}), 8000, 1.0f},
        {"empty data", Riff({FmtChunk(Fmt{}), DataChunk(0, 0)}), 0, 0.0f},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = LoadWavClip(c.label, c.bytes, &error);
        ASSERT_NE(clip, nullptr) << c.label << ": " << error;
        EXPECT_EQ(clip->samples, c.frames) << c.label;
        EXPECT_FLOAT_EQ(clip->length, c.length) << c.label;
    }
}

TEST_F(ClipLoading, MalformedWavHeadersAreErrorsNotCrashes) {
    Fmt adpcm{2, 1, 8000, 256, 4};
    Fmt noChannels{1, 0, 8000, 2, 16};
    Fmt noRate{1, 1, 0, 2, 16};
    Fmt noBlock{1, 1, 8000, 0, 16};
    std::vector<uint8_t> notRiff = Riff({FmtChunk(Fmt{}), DataChunk(4, 4)});
    std::memcpy(notRiff.data(), "RIFX", 4);
    std::vector<uint8_t> notWave = Riff({FmtChunk(Fmt{}), DataChunk(4, 4)});
    // Offset 8 skips the "RIFF" tag and the size field. The new tag has the same length, so the
    // rest of the file stays valid and the tag alone is under test.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    std::vector<uint8_t> cutFmt = Riff({FmtChunk(Fmt{})});
    // The chunk still declares 16 bytes but now has 10, which ends it in the middle of the byte
    // rate.
    cutFmt.resize(cutFmt.size() - 6);
    std::vector<uint8_t> shortFmt;
    PutTag(shortFmt, "fmt ");
    PutU32(shortFmt, 8);
    shortFmt.resize(shortFmt.size() + 8, 0);
    std::vector<uint8_t> runaway;
    PutTag(runaway, "junk");
    // A header that promises 1000 bytes with none behind it, so a walk over the chunks runs off
    // the end before finding any data.
    PutU32(runaway, 1000);

    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"eleven bytes", std::vector<uint8_t>(11, 0)},
        {"not RIFF", notRiff},
        {"not WAVE", notWave},
        {"fmt cut short", cutFmt},
        {"fmt under 16 bytes", Riff({shortFmt, DataChunk(4, 4)})},
        {"no fmt", Riff({DataChunk(4, 4)})},
        {"no data", Riff({FmtChunk(Fmt{})})},
        {"chunk past the end before data", Riff({FmtChunk(Fmt{}), runaway})},
        {"compressed format", Riff({FmtChunk(adpcm), DataChunk(256, 256)})},
        {"zero channels", Riff({FmtChunk(noChannels), DataChunk(4, 4)})},
        {"zero rate", Riff({FmtChunk(noRate), DataChunk(4, 4)})},
        {"zero block size", Riff({FmtChunk(noBlock), DataChunk(4, 4)})},
    };
    for (const Case& c : cases) {
        // The log is shared by the whole test, so it is emptied for each case. Otherwise the count
        // of one warning would hold for the first case only.
        log.Clear();
        std::string error;
        EXPECT_EQ(LoadWavClip("Broken", c.bytes, &error), nullptr) << c.label;
        EXPECT_FALSE(error.empty()) << c.label;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.label;
        EXPECT_TRUE(log.ContainsSubstring("Audio clip 'Broken'")) << c.label;
    }
}

TEST_F(ClipLoading, ClipsJsonKeepsGoodEntriesInFileOrder) {
    // An entry may be an object with a length or a bare number, which is then the length. The
    // other three entries fail for a negative length, a value of the wrong type and a missing
    // length, and each costs one warning without stopping the load.
    const char* text = R"({
        "Stage Intro": {"length": 5.2},
        "Stage Loop": {"length": 30, "channels": 2, "frequency": 44100},
        "Negative": {"length": -1},
        "Short": 0.25,
        "Words": "long",
        "No Length": {"channels": 1}
    })";
    auto clips = LoadClipsJson(text);
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->name, "Stage Intro");
    EXPECT_FLOAT_EQ(clips[0]->length, 5.2f);
    EXPECT_EQ(clips[1]->name, "Stage Loop");
    EXPECT_FLOAT_EQ(clips[1]->length, 30.0f);
    EXPECT_EQ(clips[1]->channels, 2);
    EXPECT_EQ(clips[1]->frequency, 44100);
    // The sample count is derived from the length and the frequency: 30 * 44100 = 1323000.
    EXPECT_EQ(clips[1]->samples, 1323000);
    EXPECT_EQ(clips[2]->name, "Short");
    EXPECT_FLOAT_EQ(clips[2]->length, 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.ContainsSubstring("'Negative'"));
    EXPECT_TRUE(log.ContainsSubstring("'Words'"));
    EXPECT_TRUE(log.ContainsSubstring("'No Length'"));
}

TEST_F(ClipLoading, ClipsJsonThatIsNotAnObjectGivesNoClips) {
    for (const char* text : {"", "not json", "[1, 2]", "{\"unterminated\": "}) {
        std::string error;
        EXPECT_TRUE(LoadClipsJson(text, &error).empty()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The log is not cleared between the texts, so the four failures add up to four warnings.
    EXPECT_EQ(log.Count(LogLevel::Warning, "clips.json is not a JSON object of clips"), 4);
}

}  // namespace
