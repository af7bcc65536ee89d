/*
 * Keeps floats, colours and textures in three maps keyed by property id. The name overloads hash
 * the name with Shader::PropertyToID and forward to the id overloads, so both forms reach the same
 * entry. SpriteRenderer stores a block by value and counts it as an override only while isEmpty is
 * false.
 */
#pragma once
#include <string_view>
#include <unordered_map>

#include "engine/anim/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace eng {

// Per-renderer shader values (floats, colours, textures by property id) that override
// the material without copying it. Renderers copy the block in and out.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    // Replaces an earlier value for the id. Storing 0 still makes an entry: HasFloat is then true,
    // though GetFloat reads the same as for a missing id.
    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int id, const Color& value) { colors_[id] = value; }
    void SetTexture(std::string_view name, const Ref<Sprite>& value) { SetTexture(Shader::PropertyToID(name), value); }
    // An empty handle is stored as an entry too, so it doesn't remove the override.
    void SetTexture(int id, const Ref<Sprite>& value) { textures_[id] = value; }

    // Missing values read as 0, a clear colour and no texture.
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    Ref<Sprite> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    Ref<Sprite> GetTexture(int id) const;

    bool HasFloat(int id) const { return floats_.count(id) != 0; }
    bool HasFloat(std::string_view name) const { return HasFloat(Shader::PropertyToID(name)); }
    bool HasColor(int id) const { return colors_.count(id) != 0; }
    bool HasColor(std::string_view name) const { return HasColor(Shader::PropertyToID(name)); }
    bool HasTexture(int id) const { return textures_.count(id) != 0; }
    bool HasTexture(std::string_view name) const { return HasTexture(Shader::PropertyToID(name)); }

    // Depends on entries, not on their values; Clear is what makes a used block empty again.
    bool isEmpty() const { return floats_.empty() && colors_.empty() && textures_.empty(); }
    void Clear();

private:
    // With one map per kind, the same id can hold a float, a colour and a texture at once.
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, Color> colors_;
    std::unordered_map<int, Ref<Sprite>> textures_;
};

}  // namespace eng
