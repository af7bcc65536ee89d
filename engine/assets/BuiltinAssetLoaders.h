#pragma once
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetIndex.h"

namespace eng {

// The engine's own asset kinds: templates, data assets, text assets and sprites.
class BuiltinAssetLoaders {
public:
    // Registers each loader below with AssetBundle::RegisterLoader.
    static void RegisterAll();

    static void Template(const AssetFile& file, AssetIndex& index);   // *.prefab.json
    static void Data(const AssetFile& file, AssetIndex& index);       // *.asset.json
    static void Text(const AssetFile& file, AssetIndex& index);       // *.csv, *.json, *.txt
    static void SpriteSheet(const AssetFile& file, AssetIndex& index);  // sprites.json
    static void Atlas(const AssetFile& file, AssetIndex& index);
    static void Png(const AssetFile& file, AssetIndex& index);        // *.png
};

}  // namespace eng
