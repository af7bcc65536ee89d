/*
 * Holds a shader, a colour and a main texture, and teaches the asset system to build materials
 * from JSON files through the fields Reflect registers.
 */
#include "engine/render/Material.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetIndex.h"
#include "engine/assets/AssetReadContext.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderTexture.h"

namespace eng {

// The main texture is either a sprite or a render texture; both setters clear the other slot to
// keep it so.
void Material::SetMainTexture(Sprite* sprite) {
    mainSprite_ = Ref<Sprite>(sprite);
    mainRenderTexture_.reset();
}

void Material::SetMainTexture(RenderTexture* texture) {
    mainRenderTexture_ = Ref<RenderTexture>(texture);
    mainSprite_.reset();
}

// The caller owns the copy, which refers to the same textures as the source.
std::unique_ptr<Material> Material::CopyOf(const Material& source) {
    auto copy = std::make_unique<Material>();
    copy->name = source.name;
    copy->shader = source.shader;
    copy->color = source.color;
    copy->mainSprite_ = source.mainSprite_;
    copy->mainRenderTexture_ = source.mainRenderTexture_;
    return copy;
}

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("shader", &Material::shader)
        .Field("color", &Material::color)
        .Field("mainTexture", &Material::mainSprite_);
}

ENG_REGISTER(Material, Object)

namespace {

void MaterialLoader(const AssetFile& file, AssetIndex& index) {
    // The file is captured by value, so the loader does not depend on the caller's reference when
    // it runs.
    index.Add<Material>(file.assetName, [file]() -> std::unique_ptr<Material> {
        auto text = Files::ReadText(file.path);
        if (!text) {
            Log::Error("Cannot read " + file.where());
            return nullptr;
        }
        // With exceptions turned off, malformed text gives a discarded value, which the object
        // check below also rejects.
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object()) {
            Log::Error(file.where() + ": a material is a JSON object of its fields");
            return nullptr;
        }
        auto m = std::make_unique<Material>();
        AssetReadContext ctx(file.where());
        ReadObjectFields(*m, doc, ctx);
        return m;
    });
}

// Initialising this constant registers the loader during static initialisation.
const bool registered = [] {
    AssetBundle::RegisterLoader(".material.json", &MaterialLoader);
    return true;
}();

}  // namespace
}  // namespace eng
