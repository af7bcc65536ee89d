#pragma once
#include <filesystem>
#include <optional>

namespace eng {

// The pixel size of an image file, read from its header only (no decoder).
class ImageHeader {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    // PNG: the signature, then the IHDR chunk with width and height (big-endian).
    // nullopt for a file that is missing, short, not a PNG or of zero size.
    static std::optional<Size> ReadPngSize(const std::filesystem::path& path);
};

}  // namespace eng
