// Sequence (timeline) files.
#include "engine/sequence/SequenceAsset.h"
#include "fuzz/FuzzSupport.h"

// Hands the input as text to the sequence loader and ignores what comes back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    auto sequence = eng::SequenceAsset::Load("fuzz", fuzz::Text(data, size));
    return 0;
}
