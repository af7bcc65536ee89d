#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace eng {

template <class T>
class TypeBuilder;

// A copy of the mesh offset by effectDistance in effectColor, drawn behind it. With
// useGraphicAlpha the copy's alpha is also scaled by each vertex's own.
class Shadow : public BaseMeshEffect {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;

    void ModifyMesh(VertexHelper& vh) override;

    static void Reflect(TypeBuilder<Shadow>& t);

protected:
    // The vertices start..end get an offset, tinted copy in their place; the
    // originals move to the end (drawn last, on top).
    void ApplyShadow(std::vector<UIVertex>& verts, const Color32& color, int start, int end, float x, float y) const;
};

}  // namespace eng
