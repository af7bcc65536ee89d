#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/RenderTextureFormat.h"

namespace eng {

template <class T>
class TypeBuilder;

// An image a camera can render into. Its settings are data; Create/Release only track
// whether the backend holds storage for it.
class RenderTexture : public Object {
public:
    RenderTexture() = default;
    RenderTexture(int widthPixels, int heightPixels, int depthBits = 24,
                  RenderTextureFormat pixelFormat = RenderTextureFormat::ARGB32);

    // A new texture with the same settings as source, not yet created.
    static std::unique_ptr<RenderTexture> CopyOf(const RenderTexture& source);

    int width = 256;
    int height = 256;
    int depth = 24;  // depth buffer bits: 0, 16 or 24
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    int antiAliasing = 1;

    // False (and nothing made) for a width or height below 1.
    bool Create();
    void Release() { created_ = false; }
    bool IsCreated() const { return created_; }

    static void Reflect(TypeBuilder<RenderTexture>& t);

private:
    bool created_ = false;
};

}  // namespace eng
