#pragma once
#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/UIVertex.h"
#include "engine/ui/VertexHelper.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Every listed HealthBar drawn as one mesh on the enemy health canvas, rebuilt each frame:
// per bar a background parallelogram leaning right by 10 units and a fill inset by Border
// that shrinks from the right. Bars are placed by projecting the enemy through Cam.
class UIHealthBars : public eng::MaskableGraphic, public eng::ILayoutElement {
public:
    static constexpr int kMinBars = 64;
    static constexpr float kSlant = 10.0f;
    using Quad = std::array<eng::UIVertex, 4>;

    int Height = 8;
    int Border = 2;
    eng::Color Background = eng::Color::black();  // its alpha is the bar's
    eng::Ref<eng::Camera> Cam;

    void Awake() override;
    void Update() override;

    // Keeps the quad arrays when they hold every listed bar, else makes max(64, bars).
    void InitArrays();
    void DrawHealthBarWorld(eng::VertexHelper& vh, int index, const eng::Vector3& world, float fill, float width,
                            const eng::Color& color, float alpha);
    // viewport is 0..1 across the view; the canvas size set by the last mesh build scales it.
    void DrawHealthBarScreen(eng::VertexHelper& vh, int index, eng::Vector2 viewport, float fill, float width,
                             const eng::Color& color, float alpha);

    size_t QuadCapacity() const { return _quads_bg.size(); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    static void Reflect(eng::TypeBuilder<UIHealthBars>& t);

protected:
    void OnPopulateMesh(eng::VertexHelper& vh) override;

private:
    static void FillQuad(Quad& quad, const std::array<eng::Vector2, 4>& corners, const eng::Color32& color);

    std::vector<Quad> _quads_bg;
    std::vector<Quad> _quads_fg;
    eng::Vector2 _canvasSize{0.0f, 0.0f};
};

}  // namespace game
