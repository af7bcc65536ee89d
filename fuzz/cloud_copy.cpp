// A cloud copy as the platform hands it back: bytes to text, text to a record, migrated.
#include "fuzz/FuzzSupport.h"
#include "game/core/CloudSaveSystem.h"
#include "game/core/DataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    const std::string text = game::CloudSaveSystem::FromBytes(fuzz::Bytes(data, size));
    if (auto record = game::PlayerData::FromJson(text)) game::DataManager::MigrateSaveData(*record);
    return 0;
}
