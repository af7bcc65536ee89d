#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/VertexHelper.h"

namespace eng {

template <class T>
class TypeBuilder;
class Canvas;
class RectTransform;

// Something drawn on a canvas: a rectangle's worth of mesh in a colour.
//
// Two colours make up what is drawn. color() is the graphic's own (authored, set by
// code and by colour tweens). The cross-fade colour belongs to the graphic's canvas
// renderer: CrossFadeAlpha / CrossFadeColor move it over time, stepped by the UI
// system in scaled or unscaled time. It is separate from tweens, so killing every
// tween leaves a running cross-fade alone. What is drawn is
//   effectiveColor() = color() * crossFadeColor(), alpha also times the canvas groups.
//
// A graphic catches clicks (raycastTarget) inside its rectangle when it is drawn:
// active, enabled, and under an enabled root canvas.
class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(const Color& c);
    bool raycastTarget = true;

    // Fades the canvas renderer's alpha to alpha over duration seconds; rgb stays.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Fades the canvas renderer's colour; with useAlpha false the alpha stays.
    void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha);
    // useRGB false with useAlpha true fades the alpha only.
    void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    Color crossFadeColor() const { return crossFadeColor_; }
    float crossFadeAlpha() const { return crossFadeColor_.a; }
    // Set the canvas renderer's colour at once (a running cross-fade goes on from there).
    void SetCrossFadeColor(const Color& c) { crossFadeColor_ = c; }
    void SetCrossFadeAlpha(float a) { crossFadeColor_.a = a; }
    bool isCrossFading() const { return fade_.running; }
    void StopCrossFade() { fade_.running = false; }

    // color x cross-fade colour, alpha also x the inherited canvas-group alpha.
    Color effectiveColor() const;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above, or null.
    Canvas* canvas() const;
    // Active, enabled, under an enabled root canvas.
    bool isDrawn() const;

    // The point lies inside the rectangle and no filter above refuses it.
    virtual bool Raycast(Vector2 screenPoint);

    // The mesh is rebuilt by the UI pass when marked changed or when the rectangle changed.
    void SetVerticesDirty() { verticesDirty_ = true; }
    void SetAllDirty() { verticesDirty_ = true; }
    bool verticesDirty() const { return verticesDirty_; }
    // The mesh as last built.
    const VertexHelper& mesh() const { return mesh_; }
    // Builds the mesh now: OnPopulateMesh, then the mesh modifiers on this object in order.
    void Rebuild();
    // Rebuilds when changed.
    void UpdateGeometry();

    // Advances the cross-fade by a frame; false once it has ended.
    bool StepCrossFade(float deltaTime, float unscaledDeltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Graphic>& t);

protected:
    // Fills vh (already cleared) with this graphic's mesh. The default is one quad
    // over the rectangle in color(): lower-left, upper-left, upper-right, lower-right.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    struct CrossFade {
        bool running = false;
        Color start;
        Color target;
        float duration = 0.0f;
        float elapsed = 0.0f;
        bool ignoreTimeScale = false;
        bool useRGB = true;
        bool useAlpha = true;
    };
    void ApplyFade(float t);

    Color color_ = Color::white();
    Color crossFadeColor_ = Color::white();
    CrossFade fade_;
    VertexHelper mesh_;
    Rect builtRect_;
    bool verticesDirty_ = true;
    bool built_ = false;
};

}  // namespace eng
