/*
 * Looks up overrides by property id, with a neutral value for a miss. Reads use find, not
 * operator[], so asking for a missing id adds no entry and an empty block stays empty.
 */
#include "engine/anim/MaterialPropertyBlock.h"

namespace eng {

float MaterialPropertyBlock::GetFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

Color MaterialPropertyBlock::GetColor(int id) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? Color::clear() : it->second;
}

Ref<Sprite> MaterialPropertyBlock::GetTexture(int id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? Ref<Sprite>() : it->second;
}

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
    textures_.clear();
}

}  // namespace eng
