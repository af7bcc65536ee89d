// The game-service event counter file in the data folder.
#include "engine/platform/GameServices.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    eng::Files::WriteBytes(eng::GameServices::EventsFilePath(), fuzz::Bytes(data, size));
    const int before = eng::GameServices::EventCount("Chapter 1");
    fuzz::Check(before >= 0);
    eng::GameServices::SetSignedIn(true);
    if (eng::GameServices::IncrementEvent("Chapter 1", 1)) {
        const int after = eng::GameServices::EventCount("Chapter 1");
        fuzz::Check(after >= 0 && after >= before);
    }
    // An unreadable file is set aside each time; clear the copies.
    std::error_code ec;
    const std::string name = eng::GameServices::EventsFilePath().filename().string();
    for (const auto& e : std::filesystem::directory_iterator(fuzz::DataFolder(), ec)) {
        if (e.path().filename().string().rfind(name, 0) == 0) std::filesystem::remove(e.path(), ec);
    }
    return 0;
}
