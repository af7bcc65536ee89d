#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

template <class T>
class TypeBuilder;
class RenderTexture;
class Sprite;

// How a renderer draws: data only (the backend reads it). Bundles hold them as
// *.material.json; code makes private copies of a template with CopyOf.
class Material : public Object {
public:
    std::string shader;            // the backend's shader name; "" for its default
    Color color = Color::white();  // tint

    // The main texture is a sprite's image or a render texture; setting one clears the other.
    void SetMainTexture(Sprite* sprite);
    void SetMainTexture(RenderTexture* texture);
    Sprite* mainTextureSprite() const { return mainSprite_.get(); }
    RenderTexture* mainRenderTexture() const { return mainRenderTexture_.get(); }
    bool hasMainTexture() const { return mainSprite_ || mainRenderTexture_; }

    // A new material with the same shader, colour and main texture, named after the source.
    static std::unique_ptr<Material> CopyOf(const Material& source);

    static void Reflect(TypeBuilder<Material>& t);

private:
    Ref<Sprite> mainSprite_;
    Ref<RenderTexture> mainRenderTexture_;
};

}  // namespace eng
