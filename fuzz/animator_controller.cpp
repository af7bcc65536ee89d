// Animator controllers.
#include "engine/anim/AnimatorController.h"
#include "fuzz/FuzzSupport.h"

// Hands the input as text to the controller loader and ignores what comes back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    auto controller = eng::LoadAnimatorController("fuzz", fuzz::Text(data, size));
    return 0;
}
