/*
 * Builds an outline by running ApplyShadow four times over one growing vertex list, once for each
 * diagonal, then puts the list back as the mesh. A disabled outline leaves the mesh as it was.
 */
#include "engine/ui/Outline.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/VertexHelper.h"

namespace eng {

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    std::vector<UIVertex> verts;
    vh.GetUIVertexStream(verts);
    const Color32 c(effectColor);
    const float x = effectDistance.x, y = effectDistance.y;
    // Each pass shadows what the previous passes left in front, as the originals move on.
    int start = 0;
    // end keeps the size before a pass and becomes the next start. If each pass adds as many
    // vertices as its range holds, 6 vertices give the ranges 0-6, 6-12, 12-18 and 18-24.
    int end = static_cast<int>(verts.size());
    ApplyShadow(verts, c, start, static_cast<int>(verts.size()), x, y);
    start = end;
    end = static_cast<int>(verts.size());
    ApplyShadow(verts, c, start, static_cast<int>(verts.size()), x, -y);
    start = end;
    end = static_cast<int>(verts.size());
    ApplyShadow(verts, c, start, static_cast<int>(verts.size()), -x, y);
    start = end;
    end = static_cast<int>(verts.size());
    ApplyShadow(verts, c, start, static_cast<int>(verts.size()), -x, -y);
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
}

void Outline::Reflect(TypeBuilder<Outline>&) {}

ENG_REGISTER(Outline, Shadow)

}  // namespace eng
