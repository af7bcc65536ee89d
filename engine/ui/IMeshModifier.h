#pragma once

namespace eng {

class VertexHelper;

// Changes a graphic's mesh after the graphic built it (shadows, outlines, gradients).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace eng
