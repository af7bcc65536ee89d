/*
 * Converts between bytes and Base64 text by packing three bytes into a 24-bit number and cutting
 * it into four 6-bit indexes, or the reverse. Both directions handle whole groups in a loop and
 * the padded last group separately. Decoding looks characters up in a reverse table built at
 * compile time from the same alphabet.
 */
#include "engine/platform/Base64.h"

#include <array>

namespace eng {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet, '=' among them, map to -1, which Decode relies on to spot them.
constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverse();
}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    // Sized once, then written in place.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        // The bytes of "Man" give 0x4D616E, which splits into 19, 22, 5 and 46, or "TWFu".
        const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        o[0] = kAlphabet[(n >> 18) & 63];
        o[1] = kAlphabet[(n >> 12) & 63];
        o[2] = kAlphabet[(n >> 6) & 63];
        o[3] = kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero and the '=' fill stays in the unwritten places: "M" alone
        // gives 19 and 16, or "TQ==".
        const uint32_t n = (uint32_t{bytes[i]} << 16) | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0u);
        o[0] = kAlphabet[(n >> 18) & 63];
        o[1] = kAlphabet[(n >> 12) & 63];
        if (rest == 2) o[2] = kAlphabet[(n >> 6) & 63];
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::vector<uint8_t>();
    // The text has at least four characters here, so looking at the last two is in range. "TQ=="
    // has pad 2 and decodes to 3 - 2 = 1 byte.
    const size_t pad = text.back() != '=' ? 0 : (text[text.size() - 2] == '=' ? 2 : 1);
    // Sized once, then written in place.
    std::vector<uint8_t> out(text.size() / 4 * 3 - pad);
    uint8_t* o = out.data();
    const size_t whole = pad == 0 ? text.size() : text.size() - 4;
    for (size_t i = 0; i < whole; i += 4, o += 3) {
        const int a = kReverse[static_cast<uint8_t>(text[i])], b = kReverse[static_cast<uint8_t>(text[i + 1])];
        const int c = kReverse[static_cast<uint8_t>(text[i + 2])], d = kReverse[static_cast<uint8_t>(text[i + 3])];
        // -1 has all its bits set, so the OR is negative as soon as one lookup failed.
        if ((a | b | c | d) < 0) return std::nullopt;  // bad character, or '=' out of place
        const uint32_t n = (static_cast<uint32_t>(a) << 18) | (static_cast<uint32_t>(b) << 12) |
                           (static_cast<uint32_t>(c) << 6) | static_cast<uint32_t>(d);
        o[0] = static_cast<uint8_t>(n >> 16);
        o[1] = static_cast<uint8_t>(n >> 8);
        o[2] = static_cast<uint8_t>(n);
    }
    if (pad > 0) {
        const size_t i = whole;
        const int a = kReverse[static_cast<uint8_t>(text[i])], b = kReverse[static_cast<uint8_t>(text[i + 1])];
        // With two pads this character is already known to be '=', so it counts as zero bits.
        const int c = pad == 1 ? kReverse[static_cast<uint8_t>(text[i + 2])] : 0;
        if ((a | b | c) < 0) return std::nullopt;
        const uint32_t n = (static_cast<uint32_t>(a) << 18) | (static_cast<uint32_t>(b) << 12) |
                           (static_cast<uint32_t>(c) << 6);
        // Non-zero bits hidden under the padding would give a second spelling of the same bytes.
        if (pad == 2 && (n & 0xFFFF) != 0) return std::nullopt;
        // "TWE=" gives 0x4D6100 and passes; "TWF=" gives 0x4D6140 and is refused.
        if (pad == 1 && (n & 0xFF) != 0) return std::nullopt;
        o[0] = static_cast<uint8_t>(n >> 16);
        if (pad == 1) o[1] = static_cast<uint8_t>(n >> 8);
    }
    return out;
}

}  // namespace eng
