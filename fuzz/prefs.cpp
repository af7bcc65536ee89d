// The preference file: opened (or set aside), read, written back and opened again.
#include "engine/platform/Prefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    const auto file = fuzz::AsFile("prefs.json", data, size);
    if (eng::Prefs::Open(file)) {
        eng::Prefs::GetInt("UniqueID");
        eng::Prefs::GetFloat("UniqueID");
        eng::Prefs::GetString("UniqueID");
        eng::Prefs::SetInt("fuzz", 1);
        eng::Prefs::Close();
        fuzz::Check(eng::Prefs::Open(file));  // what it wrote, it reads
        fuzz::Check(eng::Prefs::GetInt("fuzz") == 1);
    }
    eng::Prefs::Close();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(fuzz::DataFolder(), ec)) {
        if (e.path().filename().string().rfind("prefs.json", 0) == 0) std::filesystem::remove(e.path(), ec);
    }
    return 0;
}
