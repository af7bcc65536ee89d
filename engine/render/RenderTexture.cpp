/*
 * Holds a render texture's settings and a flag for whether it has been created, and publishes the
 * settings, but not the flag, to reflection.
 */
#include "engine/render/RenderTexture.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

RenderTexture::RenderTexture(int widthPixels, int heightPixels, int depthBits, RenderTextureFormat pixelFormat)
    : width(widthPixels), height(heightPixels), depth(depthBits), format(pixelFormat) {}

// The copy starts with created_ false, so it needs its own Create even if the source had one.
std::unique_ptr<RenderTexture> RenderTexture::CopyOf(const RenderTexture& source) {
    auto copy = std::make_unique<RenderTexture>(source.width, source.height, source.depth, source.format);
    copy->antiAliasing = source.antiAliasing;
    copy->name = source.name;
    return copy;
}

// Calling it again is harmless and returns true; a failed call leaves created_ as it was.
bool RenderTexture::Create() {
    if (width < 1 || height < 1) return false;
    created_ = true;
    return true;
}

void RenderTexture::Reflect(TypeBuilder<RenderTexture>& t) {
    t.Field("width", &RenderTexture::width)
        .Field("height", &RenderTexture::height)
        .Field("depth", &RenderTexture::depth)
        .Field("format", &RenderTexture::format)
        .Field("antiAliasing", &RenderTexture::antiAliasing);
}

ENG_REGISTER(RenderTexture, Object)

}  // namespace eng
