/*
 * Exposes the state tints, the multiplier and the fade time to reflection under their member
 * names, registering the block as a struct with no base type, unlike the components.
 */
#include "engine/ui/ColorBlock.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

ENG_REGISTER_STRUCT(ColorBlock)

}  // namespace eng
