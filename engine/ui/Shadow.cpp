/*
 * Rebuilds a mesh as a flat triangle stream in which shifted, recoloured copies come first and the
 * originals follow. ModifyMesh() takes the stream out, lets ApplyShadow() double it and puts it
 * back in place of the old mesh.
 */
#include "engine/ui/Shadow.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/VertexHelper.h"

namespace eng {

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, const Color32& color, int start, int end, float x,
                         float y) const {
    for (int i = start; i < end; ++i) {
        // Copied by value, since push_back may reallocate the vector.
        UIVertex v = verts[static_cast<size_t>(i)];
        verts.push_back(v);
        v.position.x += x;
        v.position.y += y;
        Color32 c = color;
        // Slot i still holds the original vertex, so its own alpha is read: 128 * 128 / 255 gives
        // 64.
        if (useGraphicAlpha) c.a = static_cast<std::uint8_t>((c.a * verts[static_cast<size_t>(i)].color.a) / 255);
        v.color = c;
        verts[static_cast<size_t>(i)] = v;
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    std::vector<UIVertex> verts;
    vh.GetUIVertexStream(verts);
    ApplyShadow(verts, Color32(effectColor), 0, static_cast<int>(verts.size()), effectDistance.x, effectDistance.y);
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
}

void Shadow::Reflect(TypeBuilder<Shadow>& t) {
    t.Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance)
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

ENG_REGISTER(Shadow, BaseMeshEffect)

}  // namespace eng
