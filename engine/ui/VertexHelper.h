#pragma once
#include <array>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/ui/UIVertex.h"

namespace eng {

// The mesh a UI graphic builds: vertices plus triangles as index triples. The
// render backend draws it; headless, tests read it.
class VertexHelper {
public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    // Copies vertex i into v; an index out of range leaves v alone.
    void PopulateUIVertex(UIVertex& v, int i) const;
    // Replaces vertex i; an index out of range is ignored.
    void SetUIVertex(const UIVertex& v, int i);

    void AddVert(const Vector3& position, const Color32& color, const Vector4& uv0);
    void AddVert(const UIVertex& v);
    void AddTriangle(int i0, int i1, int i2);
    // Four corners in drawing order; two triangles (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // The same from a list, which must hold exactly four vertices.
    void AddUIVertexQuad(const std::vector<UIVertex>& quad);
    void AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices);
    // Every three vertices make a triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& verts);
    // The triangles expanded, three vertices each (triangles with a bad index are skipped).
    void GetUIVertexStream(std::vector<UIVertex>& out) const;

    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
};

}  // namespace eng
