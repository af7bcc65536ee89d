/*
 * Turns the bytes or text of a bundle file into AudioClip objects, without file access of its own.
 * LoadClipsJson makes one clip per valid entry and carries on past bad ones, while LoadWavClip
 * walks the chunks of a single file and gives up at the first fatal problem. Both report through
 * Fail. The read helpers do no bounds checks, so the code calling them has to check the size
 * first.
 */
#include "engine/audio/AudioClipLoader.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/JsonNumber.h"

namespace eng {

namespace {

// A later failure overwrites the text of an earlier one, so after several skipped entries *error
// holds the last message.
void Fail(std::string* error, const std::string& text) {
    Log::Warning(text);
    if (error) *error = text;
}

// Least significant byte first: 44 AC 00 00 gives 44100. The caller must make sure that four bytes
// exist from at.
uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t ReadU16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Compares exactly four bytes, so tag needs at least four characters; "fmt " includes its trailing
// space.
bool TagIs(std::span<const uint8_t> b, size_t at, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        if (b[at + i] != static_cast<uint8_t>(tag[i])) return false;
    }
    return true;
}

// The fmt chunk fields used for checking the header and computing the length.
struct WavFormat {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
// Accepted on this tag alone; the extension that holds the actual sample encoding is not examined.
constexpr uint16_t kExtensible = 0xFFFE;

}  // namespace

std::vector<std::unique_ptr<AudioClip>> LoadClipsJson(std::string_view text, std::string* error) {
    std::vector<std::unique_ptr<AudioClip>> out;
    // The last argument turns exceptions off, so bad text comes back as a discarded value. The
    // ordered variant keeps the entries in file order.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail(error, "clips.json is not a JSON object of clips");
        return out;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        // Points at the number in either form of entry, and stays null when there is none. The key
        // is checked with contains before it is indexed, because a const lookup needs the key to
        // exist.
        const nlohmann::ordered_json* lengthValue = nullptr;
        if (v.is_number()) {
            lengthValue = &v;
        } else if (v.is_object() && v.contains("length") && v["length"].is_number()) {
            lengthValue = &v["length"];
        }
        const double length = lengthValue ? lengthValue->get<double>() : -1.0;
        // The upper limit keeps the narrowing to float below in range. A length of 0 is accepted.
        if (!lengthValue || !std::isfinite(length) || length < 0.0 ||
            length > static_cast<double>(std::numeric_limits<float>::max())) {
            Fail(error, "Audio clip '" + it.key() + "' in clips.json has no valid length; skipped");
            continue;
        }
        auto clip = std::make_unique<AudioClip>(it.key(), static_cast<float>(length));
        if (v.is_object()) {
            // A value that WholeNumber does not accept leaves the field at its default of 0.
            if (v.contains("channels")) clip->channels = WholeNumber<int>(v["channels"]).value_or(clip->channels);
            if (v.contains("frequency")) clip->frequency = WholeNumber<int>(v["frequency"]).value_or(clip->frequency);
            // Samples past the range of a count are no clip anyone can play.
            if (clip->frequency > 0 && length * clip->frequency < 9.0e18) {
                // A length of 2.5 at 44100 gives 110250 samples. The limit above stays below the
                // largest long long, about 9.22e18.
                clip->samples = static_cast<long long>(std::llround(length * clip->frequency));
            }
        }
        out.push_back(std::move(clip));
    }
    return out;
}

std::unique_ptr<AudioClip> LoadWavClip(std::string name, std::span<const uint8_t> bytes, std::string* error) {
    // Built up front because name is moved into the clip at the end.
    const std::string where = "Audio clip '" + name + "': ";
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        Fail(error, where + "not a RIFF/WAVE file");
        return nullptr;
    }
    std::optional<WavFormat> fmt;
    std::optional<uint64_t> dataSize;
    // The chunks start after "RIFF", the 4-byte size and "WAVE"; that RIFF size is not used.
    size_t pos = 12;
    // Each pass needs a whole 8-byte chunk header, which also keeps the subtraction for available
    // from going below zero.
    while (pos + 8 <= bytes.size()) {
        const uint32_t size = ReadU32(bytes, pos + 4);
        const size_t body = pos + 8;
        const uint64_t available = bytes.size() - body;
        if (TagIs(bytes, pos, "fmt ")) {
            // The reads below reach up to byte 15 of the body, hence the minimum of 16.
            if (size < 16 || size > available) {
                Fail(error, where + "the fmt chunk is truncated");
                return nullptr;
            }
            WavFormat f;
            f.format = ReadU16(bytes, body);
            f.channels = ReadU16(bytes, body + 2);
            f.sampleRate = ReadU32(bytes, body + 4);
            f.blockAlign = ReadU16(bytes, body + 12);
            f.bitsPerSample = ReadU16(bytes, body + 14);
            fmt = f;
        } else if (TagIs(bytes, pos, "data")) {
            // Writers that stream often leave the size unfinished: count what is there.
            dataSize = size < available ? size : available;
        } else if (size > available) {
            if (fmt && dataSize) break;  // trailing metadata cut short: the sound itself is whole
            Fail(error, where + "a chunk runs past the end of the file");
            return nullptr;
        }
        // Chunks are padded to an even length, so a 35-byte body advances by 36. The sum is done
        // in 64 bits so that a huge size cannot wrap around.
        const uint64_t next = static_cast<uint64_t>(body) + size + (size & 1u);
        // Also ends the walk after a data chunk whose claimed size exceeds the file.
        if (next > bytes.size()) break;
        pos = static_cast<size_t>(next);
    }
    if (!fmt) {
        Fail(error, where + "no fmt chunk");
        return nullptr;
    }
    if (!dataSize) {
        Fail(error, where + "no data chunk");
        return nullptr;
    }
    if (fmt->format != kPcm && fmt->format != kFloat && fmt->format != kExtensible) {
        Fail(error, where + "unsupported sample format " + std::to_string(fmt->format));
        return nullptr;
    }
    // The zero checks protect the divisions below, and the rate limit lets it fit the clip's int.
    if (fmt->channels == 0 || fmt->sampleRate == 0 || fmt->sampleRate > 0x7FFFFFFFu || fmt->blockAlign == 0 ||
        fmt->bitsPerSample == 0) {
        Fail(error, where + "the fmt chunk has an impossible channel count, rate, block size or sample size");
        return nullptr;
    }
    // blockAlign is the size of one frame across all channels, so 176400 bytes at 4 per frame are
    // 44100 frames, or 1 second at 44100 Hz. An incomplete last frame is dropped.
    const uint64_t frames = *dataSize / fmt->blockAlign;
    auto clip = std::make_unique<AudioClip>(std::move(name),
                                            static_cast<float>(static_cast<double>(frames) / fmt->sampleRate),
                                            fmt->channels, static_cast<int>(fmt->sampleRate));
    clip->samples = static_cast<long long>(frames);
    return clip;
}

}  // namespace eng
