/*
 * Reads a PNG's pixel size from its first 24 bytes, without decoding pixels, and gives nullopt as
 * soon as a check fails.
 */
#include "engine/assets/ImageHeader.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace eng {

namespace {
// Most significant byte first: 00 00 01 2C gives 300. The casts come before the shifts so that the
// top byte is not shifted as a signed int.
uint32_t BigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

std::optional<ImageHeader::Size> ImageHeader::ReadPngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // 8 signature bytes, 4 of chunk length, 4 of chunk type, then 4 each for width and height.
    std::array<uint8_t, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (in.gcount() != static_cast<std::streamsize>(head.size())) return std::nullopt;
    static constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (size_t i = 0; i < kSignature.size(); ++i) {
        if (head[i] != kSignature[i]) return std::nullopt;
    }
    if (BigEndian(&head[8]) != 13 || head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') {
        return std::nullopt;
    }
    uint32_t w = BigEndian(&head[16]);
    uint32_t h = BigEndian(&head[20]);
    // The format allows up to 2^31 - 1.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return Size{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace eng
