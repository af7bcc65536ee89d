/*
 * Registers Sprite and maps its reflected keys to members. The key for textureRect is "rect", and
 * imagePath has no key.
 */
#include "engine/assets/Sprite.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void Sprite::Reflect(TypeBuilder<Sprite>& t) {
    t.Field("size", &Sprite::size)
        .Field("pivot", &Sprite::pivot)
        .Field("color", &Sprite::color)
        .Field("rect", &Sprite::textureRect)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

ENG_REGISTER(Sprite, Object)

}  // namespace eng
