/*
 * Tints a label's mesh one vertex at a time: the angle becomes a direction, the vertex's place in
 * its quad a blend factor, and the blended colour multiplies the one already there.
 */
#include "game/combat/UITextGradient.h"

#include "engine/core/Color32.h"
#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UIVertex.h"
#include "engine/ui/VertexHelper.h"
#include "game/combat/UIGradientUtils.h"

namespace game {

float UITextGradient::BlendAt(const eng::Vector2& corner, const eng::Vector2& d) {
    // At 0 degrees d is (1, 0) and the result is corner.y; at 90 degrees it is corner.x.
    return d.y * (corner.x - 0.5f) + d.x * (corner.y - 0.5f) + 0.5f;
}

void UITextGradient::ModifyMesh(eng::VertexHelper& vh) {
    if (!enabled()) return;
    const eng::Vector2 d = UIGradientUtils::RotationDir(m_angle);
    eng::UIVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(v, i);
        // Counts on four vertices per glyph in the order of VertexPositions: vertex 6 is corner 2,
        // bottom right.
        const eng::Vector2 corner = UIGradientUtils::VertexPositions[static_cast<size_t>(i % 4)];
        // Slanted directions overshoot: 45 degrees gives about 1.21 at the top right, clamped to
        // 1.
        const float t = eng::Mathf::Clamp01(BlendAt(corner, d));
        const eng::Color blend(eng::Mathf::Lerp(m_color2.r, m_color1.r, t), eng::Mathf::Lerp(m_color2.g, m_color1.g, t),
                               eng::Mathf::Lerp(m_color2.b, m_color1.b, t), eng::Mathf::Lerp(m_color2.a, m_color1.a, t));
        const eng::Color base = v.color;
        v.color = eng::Color32(eng::Color(base.r * blend.r, base.g * blend.g, base.b * blend.b, base.a * blend.a));
        vh.SetUIVertex(v, i);
    }
}

void UITextGradient::Reflect(eng::TypeBuilder<UITextGradient>& t) {
    t.Field("m_color1", &UITextGradient::m_color1)
        .Field("m_color2", &UITextGradient::m_color2)
        .Field("m_angle", &UITextGradient::m_angle);
}

ENG_REGISTER(UITextGradient, eng::BaseMeshEffect)

}  // namespace game
