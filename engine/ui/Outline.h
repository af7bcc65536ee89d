#pragma once
#include "engine/ui/Shadow.h"

namespace eng {

template <class T>
class TypeBuilder;

// Four shadows, at (+x, +y), (+x, -y), (-x, +y), (-x, -y) of effectDistance.
class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& vh) override;

    static void Reflect(TypeBuilder<Outline>& t);
};

}  // namespace eng
