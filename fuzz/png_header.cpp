// PNG headers, read for a sprite's size.
#include "engine/assets/ImageHeader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    eng::ImageHeader::ReadPngSize(fuzz::AsFile("image.png", data, size));
    return 0;
}
