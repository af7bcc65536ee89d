// settings.json: any text loads or is refused, and the fixed step stays sound.
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    eng::Settings::LoadFromText(fuzz::Text(data, size));
    const double step = eng::Settings::fixedDeltaTime();
    fuzz::Check(step >= eng::Settings::kMinFixedDeltaTime - 1e-9 && step <= eng::Settings::kMaxFixedDeltaTime);
    eng::Settings::ConfigInt("SaveDataFileName");
    eng::Settings::ConfigFloat("SaveDataFileName");
    eng::Settings::LayersCollide(0, 31);
    eng::Settings::Reset();
    fuzz::SetUp();
    return 0;
}
