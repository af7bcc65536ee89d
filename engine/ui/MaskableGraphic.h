#pragma once
#include "engine/ui/Graphic.h"

namespace eng {

template <class T>
class TypeBuilder;

// A graphic that masks above it clip (images, texts, custom meshes).
class MaskableGraphic : public Graphic {
public:
    bool maskable = true;

    static void Reflect(TypeBuilder<MaskableGraphic>& t);
};

}  // namespace eng
