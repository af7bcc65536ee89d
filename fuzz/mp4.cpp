// The MP4 box walk that finds a video's length.
#include "engine/video/Mp4Header.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    std::string error;
    eng::Mp4Header::Parse(std::span<const uint8_t>(data, size), &error);
    return 0;
}
