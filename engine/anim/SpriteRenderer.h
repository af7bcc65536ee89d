#pragma once
#include <functional>
#include <string>

#include "engine/anim/MaterialPropertyBlock.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace eng {

template <class T>
class TypeBuilder;

// Draws a sprite at its object's transform. Visibility against the cameras is decided
// once per frame by the SpriteVisibilitySystem, which raises OnBecameVisible and
// OnBecameInvisible on the object's behaviours.
class SpriteRenderer : public Behaviour {
public:
    Ref<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;  // mirrors around the pivot
    bool flipY = false;
    int sortingOrder = 0;

    std::string sortingLayerName() const { return sortingLayerName_; }
    // An unknown name falls back to the first sorting layer with a warning.
    void SetSortingLayerName(const std::string& name);
    // Index in the settings' sorting layers (0 when the name is no longer listed).
    int sortingLayerID() const;
    void SetSortingLayerID(int id);

    // The layer and order used for drawing: those of the enclosing enabled SortingGroup, if any.
    int drawSortingLayerID() const;
    int drawSortingOrder() const;

    // World box of the sprite's rectangle (size, pivot, flips) through the transform;
    // zero size at the object's position without a sprite.
    Bounds bounds() const;

    // Copies in and out; an empty block clears the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    // Seen by at least one camera at the last visibility pass.
    bool isVisible() const { return visible_; }

    // Seams for tweens (fade and colour shortcuts): they hold a handle, so once the
    // renderer is gone the getter reads 0 / clear and the setter does nothing.
    std::function<float()> AlphaGetter();
    std::function<void(float)> AlphaSetter();
    std::function<Color()> ColorGetter();
    std::function<void(const Color&)> ColorSetter();

    void Awake() override;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

private:
    friend class SpriteVisibilitySystem;
    std::string sortingLayerName_ = "Default";
    MaterialPropertyBlock block_;
    bool visible_ = false;
};

}  // namespace eng
