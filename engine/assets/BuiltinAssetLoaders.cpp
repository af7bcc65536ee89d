/*
 * Turns the files of a bundle into index entries, with a loader for each suffix or file name in
 * RegisterAll. A loader runs when the bundle is indexed and leaves behind a factory that builds
 * the asset on first use; the factory copies what it needs, because the loader's arguments may be
 * gone by then. Templates, texts, images and atlases are not read until that moment, while data
 * assets and sprite sheets are parsed up front for their type or sprite names. A null from a
 * factory means the asset failed.
 */
#include "engine/assets/BuiltinAssetLoaders.h"

#include <memory>
#include <optional>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetReadContext.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/ImageHeader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Serialize.h"
#include "engine/scene/ObjectTreeReader.h"

namespace eng {

using nlohmann::json;

namespace {
std::optional<json> ReadJson(const AssetFile& file) {
    std::optional<std::string> text = Files::ReadText(file.path);
    if (!text) {
        Log::Error("Cannot read " + file.where());
        return std::nullopt;
    }
    // Parsing runs without exceptions and marks bad text as discarded. A file holding just "null"
    // or a number is valid JSON, so callers still have to test for an object.
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error(file.where() + " is not valid JSON");
        return std::nullopt;
    }
    return doc;
}

// A path inside the bundle's folder, never outside it.
std::optional<std::filesystem::path> InsideBundle(const AssetFile& file, const std::string& relative) {
    // Normalising comes first, so "sub/../a.png" passes as "a.png" and "sub/../../a.png" is
    // refused as "../a.png". The empty test must precede the look at the first part.
    std::filesystem::path rel = std::filesystem::path(relative).lexically_normal();
    if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return std::nullopt;
    return file.path.parent_path() / rel;
}

// An image sprite covering `rect` of the image (the whole image when rect is empty).
bool FitToImage(Sprite& s, const std::filesystem::path& image, const std::string& where, bool keepRect, bool keepSize) {
    auto size = ImageHeader::ReadPngSize(image);
    if (!size) {
        Log::Error(where + ": " + image.filename().string() + " is not a readable PNG image");
        return false;
    }
    s.imagePath = image.string();
    if (!keepRect) s.textureRect = Rect(0, 0, static_cast<float>(size->width), static_cast<float>(size->height));
    // A zero or negative value counts as 100 for the division but is left in the sprite. A rect of
    // 200 by 50 pixels then gives a size of 2 by 0.5. The rect is set first because the size comes
    // from it.
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f;
    if (!keepSize) s.size = Vector2(s.textureRect.width / ppu, s.textureRect.height / ppu);
    return true;
}
}  // namespace

void BuiltinAssetLoaders::RegisterAll() {
    // The longest suffix wins, so "Slime.prefab.json" goes to Template though it also ends in
    // ".json", and "sprites.json" is matched by whole name before that. The order of these lines
    // does not matter.
    AssetBundle::RegisterLoader(".prefab.json", &Template);
    AssetBundle::RegisterLoader(".asset.json", &Data);
    AssetBundle::RegisterLoader(".json", &Text);
    AssetBundle::RegisterLoader(".csv", &Text);
    AssetBundle::RegisterLoader(".txt", &Text);
    AssetBundle::RegisterLoader("sprites.json", &SpriteSheet);
    AssetBundle::RegisterLoader(".png", &Png);
    AssetBundle::RegisterLoader(".atlas.json", &Atlas);
}

void BuiltinAssetLoaders::Template(const AssetFile& file, AssetIndex& index) {
    index.Add<GameObject>(file.assetName, [file]() -> std::unique_ptr<GameObject> {
        std::optional<json> doc = ReadJson(file);
        if (!doc) return nullptr;
        ObjectTreeReader reader(file.where());
        if (!reader.Read(*doc)) return nullptr;
        return reader.TakeTemplateRoot();
    });
}

void BuiltinAssetLoaders::Data(const AssetFile& file, AssetIndex& index) {
    // Read now, not in the factory, because the index entry needs the type; a bad file is logged
    // when the bundle is indexed and gets no entry.
    std::optional<json> doc = ReadJson(file);
    if (!doc) return;
    auto typeIt = doc->is_object() ? doc->find("type") : doc->end();
    if (typeIt == doc->end() || !typeIt->is_string()) {
        Log::Error(file.where() + ": a data asset needs {\"type\": \"TypeName\"}");
        return;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || !type->createObject || !type->IsA(std::type_index(typeid(DataAsset)))) {
        Log::Error("Unknown data asset type '" + typeName + "' in " + file.where());
        return;
    }
    // Shared, so copies of the factory do not copy the document. typeIt pointed into doc and must
    // not be used after the move.
    auto fields = std::make_shared<json>(std::move(*doc));
    index.Add(file.assetName, type, [file, type, fields]() -> std::unique_ptr<Object> {
        std::unique_ptr<Object> obj = type->createObject();
        AssetReadContext ctx(file.where());
        ReadObjectFields(*obj, *fields, ctx);
        // Runs last, so that OnLoaded sees the fields already filled from the file.
        if (auto* data = dynamic_cast<DataAsset*>(obj.get())) data->OnLoaded();
        return obj;
    });
}

void BuiltinAssetLoaders::Text(const AssetFile& file, AssetIndex& index) {
    index.Add<TextAsset>(file.assetName, [file]() -> std::unique_ptr<TextAsset> {
        std::optional<std::string> text = Files::ReadText(file.path);
        if (!text) {
            Log::Error("Cannot read " + file.where());
            return nullptr;
        }
        return std::make_unique<TextAsset>(file.assetName, std::move(*text));
    });
}

void BuiltinAssetLoaders::SpriteSheet(const AssetFile& file, AssetIndex& index) {
    std::optional<json> doc = ReadJson(file);
    if (!doc) return;
    if (!doc->is_object()) {
        Log::Error(file.where() + ": expected {\"SpriteName\": {...}}");
        return;
    }
    for (const auto& item : doc->items()) {
        // Named copies: a lambda may not capture structured bindings on every compiler.
        const std::string spriteName = item.key();
        const nlohmann::json value = item.value();
        if (!value.is_object()) {
            Log::Error(file.where() + ": sprite '" + spriteName + "' is not an object");
            continue;
        }
        index.Add<Sprite>(spriteName, [file, spriteName, value]() -> std::unique_ptr<Sprite> {
            auto s = std::make_unique<Sprite>();
            AssetReadContext ctx(file.where() + " (" + spriteName + ")");
            // The fields come before the image, since FitToImage works from the sprite's rect and
            // pixels per unit. A sprite without "image" is returned with just its fields.
            ReadObjectFields(*s, value, ctx);
            if (auto img = value.find("image"); img != value.end()) {
                std::optional<std::filesystem::path> path;
                if (img->is_string()) path = InsideBundle(file, img->get<std::string>());
                if (!path) {
                    Log::Error(ctx.where + ": 'image' must name a file of the bundle");
                    return nullptr;
                }
                if (!FitToImage(*s, *path, ctx.where, value.contains("rect"), value.contains("size"))) return nullptr;
            }
            return s;
        });
    }
}

void BuiltinAssetLoaders::Png(const AssetFile& file, AssetIndex& index) {
    index.Add<Sprite>(file.assetName, [file]() -> std::unique_ptr<Sprite> {
        auto s = std::make_unique<Sprite>();
        if (!FitToImage(*s, file.path, file.where(), false, false)) return nullptr;
        return s;
    });
}

void BuiltinAssetLoaders::Atlas(const AssetFile& file, AssetIndex& index) {
    index.Add<SpriteAtlas>(file.assetName, [file]() -> std::unique_ptr<SpriteAtlas> {
        std::optional<json> doc = ReadJson(file);
        if (!doc) return nullptr;
        // contains() is asked first because [] on a json object that is not const would add a
        // missing key as null.
        const json* image = doc->is_object() && doc->contains("image") ? &(*doc)["image"] : nullptr;
        const json* sprites = doc->is_object() && doc->contains("sprites") ? &(*doc)["sprites"] : nullptr;
        std::optional<std::filesystem::path> path;
        if (image && image->is_string()) path = InsideBundle(file, image->get<std::string>());
        if (!path || !sprites || !sprites->is_object()) {
            Log::Error(file.where() + ": an atlas needs {\"image\": \"<file of the bundle>\", \"sprites\": {...}}");
            return nullptr;
        }
        float ppu = 100.0f;
        if (auto p = doc->find("pixelsPerUnit"); p != doc->end() && p->is_number() && p->get<float>() > 0.0f)
            ppu = p->get<float>();
        auto atlas = std::make_unique<SpriteAtlas>();
        for (auto& [spriteName, value] : sprites->items()) {
            const std::string where = file.where() + " (" + spriteName + ")";
            if (!value.is_object() || !value.contains("rect")) {
                Log::Error(where + ": a sprite of an atlas needs its \"rect\" in pixels; skipped");
                continue;
            }
            auto s = std::make_unique<Sprite>();
            // Name and scale are set before the fields are read, so values in the sprite's own
            // entry win over these.
            s->name = spriteName;
            s->pixelsPerUnit = ppu;
            AssetReadContext ctx(where);
            ReadObjectFields(*s, value, ctx);
            // The rect comes from the file here; at 16 pixels per unit a 64 by 32 rect gives a
            // size of 4 by 2 unless "size" is given. The sprites share one image, so an unreadable
            // one fails the whole atlas, where a bad entry is just skipped.
            if (!FitToImage(*s, *path, where, true, value.contains("size"))) return nullptr;
            atlas->Add(std::move(s));
        }
        return atlas;
    });
}

}  // namespace eng
