#pragma once
#include <cstdint>

namespace eng {

// The movie header ('mvhd') of an MP4 file: the whole presentation's length.
struct Mp4MovieHeader {
    std::uint32_t timescale = 0;  // units per second, never 0 once read
    std::uint64_t duration = 0;   // in timescale units

    double seconds() const { return timescale ? static_cast<double>(duration) / timescale : 0.0; }
};

}  // namespace eng
