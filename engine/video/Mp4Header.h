#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/video/Mp4MovieHeader.h"

namespace eng {

// Finds the movie length of an MP4 (ISO base media) file: the 'mvhd' box inside the
// top-level 'moov' box. Every box size is checked against its parent before it is used,
// so a truncated file or a box claiming more than there is gives nullopt (with the reason
// in error), never a read outside the data.
class Mp4Header {
public:
    static std::optional<Mp4MovieHeader> Parse(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Reads only box headers and the mvhd box, so a large video is not loaded.
    static std::optional<Mp4MovieHeader> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);

    // More boxes than this side by side in one box is taken for a broken file.
    static constexpr int kMaxBoxesPerLevel = 65536;
};

}  // namespace eng
