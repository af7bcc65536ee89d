/*
 * Exposes the four per-state sprites to reflection under their member names and registers the
 * struct, so that they can be handled by name.
 */
#include "engine/ui/SpriteState.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void SpriteState::Reflect(TypeBuilder<SpriteState>& t) {
    t.Field("highlightedSprite", &SpriteState::highlightedSprite)
        .Field("pressedSprite", &SpriteState::pressedSprite)
        .Field("selectedSprite", &SpriteState::selectedSprite)
        .Field("disabledSprite", &SpriteState::disabledSprite);
}

ENG_REGISTER_STRUCT(SpriteState)

}  // namespace eng
