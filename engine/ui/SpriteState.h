#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"

namespace eng {

template <class T>
class TypeBuilder;

// The sprites a selectable shows per state with the sprite-swap transition.
struct SpriteState {
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> disabledSprite;

    static void Reflect(TypeBuilder<SpriteState>& t);
};

}  // namespace eng
