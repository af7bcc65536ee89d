/*
 * Keeps an atlas's sprites in insertion order and finds them by a linear search on name. The
 * pointers handed out stay owned by the atlas.
 */
#include "engine/assets/SpriteAtlas.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

Sprite* SpriteAtlas::GetSprite(std::string_view spriteName) const {
    for (const auto& s : sprites_) {
        if (s->name == spriteName) return s.get();
    }
    return nullptr;
}

std::vector<Sprite*> SpriteAtlas::GetSprites() const {
    std::vector<Sprite*> out;
    for (const auto& s : sprites_) out.push_back(s.get());
    return out;
}

bool SpriteAtlas::Add(std::unique_ptr<Sprite> sprite) {
    // The null test must come first, since the lookup reads the sprite's name.
    if (!sprite || GetSprite(sprite->name)) return false;
    sprites_.push_back(std::move(sprite));
    return true;
}

ENG_REGISTER(SpriteAtlas, Object)

}  // namespace eng
