#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

namespace eng {
template <class T>
class TypeBuilder;
class VertexHelper;
}

namespace game {

// A two-colour gradient over every glyph of a label: each glyph carries the whole blend,
// from m_color2 at its bottom to m_color1 at its top for angle 0.
class UITextGradient : public eng::BaseMeshEffect {
public:
    eng::Color m_color1 = eng::Color::white();
    eng::Color m_color2 = eng::Color::white();
    float m_angle = 0.0f;  // degrees

    void ModifyMesh(eng::VertexHelper& vh) override;
    // The blend factor of corner c (one of the quad corners) for a direction d.
    static float BlendAt(const eng::Vector2& corner, const eng::Vector2& d);

    static void Reflect(eng::TypeBuilder<UITextGradient>& t);
};

}  // namespace game
