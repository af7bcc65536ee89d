#pragma once
#include <filesystem>
#include <string>

namespace eng {

// One file of an asset bundle, as handed to the loader registered for its suffix.
struct AssetFile {
    std::filesystem::path path;  // the file itself
    std::string fileName;        // "Slime.prefab.json"
    std::string assetName;       // the file name without the loader's suffix ("Slime")
    std::string bundleName;      // "shared"
    // "bundle/file" for messages.
    std::string where() const { return bundleName + "/" + fileName; }
};

}  // namespace eng
