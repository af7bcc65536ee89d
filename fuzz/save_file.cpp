// The save file, layer by layer: the first byte picks the layer the rest stands for (the
// raw file, the Base64 text between the layers, or the record's JSON), and the layers
// above it are put on with the real cipher, so every layer's reader gets the input.
#include "engine/platform/Base64.h"
#include "engine/platform/Cipher.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/DataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    if (size == 0) return 0;
    const uint8_t layer = data[0] % 3;
    const std::string rest(fuzz::Text(data + 1, size - 1));
    const std::string salt = eng::Settings::ConfigString("SaveSalt");
    const std::string iv = eng::Settings::ConfigString("SaveVector");
    std::vector<uint8_t> file;
    if (layer == 0) {
        file = fuzz::Bytes(data + 1, size - 1);
    } else {
        std::string between = rest;
        if (layer == 2) {
            auto inner = eng::Cipher::Encrypt(rest, eng::Settings::ConfigString("SaveInnerPassword"), salt, iv);
            if (!inner) return 0;
            between = eng::Base64::Encode(std::string_view(*inner));
        }
        auto outer = eng::Cipher::Encrypt(between, eng::Settings::ConfigString("SaveOuterPassword"), salt, iv);
        if (!outer) return 0;
        auto raw = eng::Base64::Decode(*outer);
        if (!raw) return 0;
        file = std::move(*raw);
    }
    std::string why;
    if (auto record = game::DataManager::DecodeSave(file, &why)) {
        // What was read saves and reads back the same.
        auto again = game::DataManager::EncodeSave(*record);
        fuzz::Check(again.has_value());
        auto back = game::DataManager::DecodeSave(*again);
        fuzz::Check(back && back->ToJson() == record->ToJson());
        game::DataManager::MigrateSaveData(*record);
    }
    return 0;
}
