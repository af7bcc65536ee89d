#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"

namespace eng {

template <class T>
class TypeBuilder;

// A sprite (or a plain rectangle without one) in the graphic's rectangle.
//
// Filled images show fillAmount (0..1) of themselves: horizontal fills grow from the
// left (origin 0) or right (1); vertical from the bottom (0) or top (1); radial fills
// sweep around a corner (90: lower-left 0, upper-left 1, upper-right 2, lower-right 3),
// an edge's middle (180: bottom 0, left 1, top 2, right 3) or the centre (360:
// starting at the bottom 0, right 1, top 2, left 3), clockwise unless fillClockwise
// is false. Sliced and tiled images draw as simple ones (sprites carry no borders).
class Image : public MaskableGraphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Ref<Sprite> sprite() const { return sprite_; }
    void SetSprite(Ref<Sprite> s);
    // Shown instead of sprite while set (the sprite-swap transition of buttons).
    Ref<Sprite> overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(Ref<Sprite> s);
    Sprite* activeSprite() const;

    Type type() const { return type_; }
    void SetType(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // Kept within 0..1; NaN counts as 0.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    float pixelsPerUnitMultiplier = 1.0f;
    // Clicks on parts below this alpha pass through; headless the sprite's alpha is
    // unknown, so only 0 (every part catches) is honoured.
    float alphaHitTestMinimumThreshold = 0.0f;

    // The sprite's size in canvas units (its world size times the reference pixels per unit).
    Vector2 nativeSize() const;
    // Sizes the rectangle to the sprite.
    void SetNativeSize();

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }

    static void Reflect(TypeBuilder<Image>& t);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Rect DrawingRect() const;
    void AddQuad(VertexHelper& vh, const Rect& r, const Rect& uv) const;
    void AddRadial(VertexHelper& vh, const Rect& r) const;

    Ref<Sprite> sprite_;
    Ref<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace eng
