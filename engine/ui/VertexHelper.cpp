/*
 * Collects a UI mesh as a vertex list and a flat index list in which three entries in a row form a
 * triangle. The adding methods append to both lists and shift incoming indices by the vertex count
 * at the time, so separate pieces can share one mesh. Indices are not checked when added;
 * GetUIVertexStream filters them when it expands the triangles.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/core/Log.h"

namespace eng {

void VertexHelper::Clear() {
    verts_.clear();
    indices_.clear();
}

void VertexHelper::PopulateUIVertex(UIVertex& v, int i) const {
    if (i < 0 || i >= currentVertCount()) return;
    v = verts_[static_cast<size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int i) {
    if (i < 0 || i >= currentVertCount()) return;
    verts_[static_cast<size_t>(i)] = v;
}

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector4& uv0) {
    UIVertex v = UIVertex::simpleVert();
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    verts_.push_back(v);
}

void VertexHelper::AddVert(const UIVertex& v) { verts_.push_back(v); }

void VertexHelper::AddTriangle(int i0, int i1, int i2) {
    indices_.push_back(i0);
    indices_.push_back(i1);
    indices_.push_back(i2);
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    // Taken before the corners are pushed. With 8 vertices present the triangles become (8, 9, 10)
    // and (10, 11, 8).
    const int start = currentVertCount();
    for (const UIVertex& v : quad) verts_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexQuad(const std::vector<UIVertex>& quad) {
    if (quad.size() != 4) {
        Log::Error("AddUIVertexQuad needs four vertices, got " + std::to_string(quad.size()));
        return;
    }
    AddUIVertexQuad(std::array<UIVertex, 4>{quad[0], quad[1], quad[2], quad[3]});
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices) {
    const int start = currentVertCount();
    verts_.insert(verts_.end(), verts.begin(), verts.end());
    // Incoming indices count from the start of their own list: index 2 added to a mesh of 10
    // vertices is stored as 12.
    for (int i : indices) indices_.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& verts) {
    const int start = currentVertCount();
    // One or two leftover vertices are dropped: of 7 given, 6 are added.
    const size_t whole = verts.size() - verts.size() % 3;
    for (size_t i = 0; i < whole; ++i) {
        verts_.push_back(verts[i]);
        indices_.push_back(start + static_cast<int>(i));
    }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.clear();
    const int n = currentVertCount();
    // Testing t + 2 against the size ignores an incomplete last triple and also works for an empty
    // list, where an unsigned size minus 2 would wrap.
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const int a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        out.push_back(verts_[static_cast<size_t>(a)]);
        out.push_back(verts_[static_cast<size_t>(b)]);
        out.push_back(verts_[static_cast<size_t>(c)]);
    }
}

}  // namespace eng
