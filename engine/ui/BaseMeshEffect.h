#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/IMeshModifier.h"

namespace eng {

template <class T>
class TypeBuilder;
class Graphic;

// A mesh modifier beside a graphic. Effects change the graphic's mesh each time it is
// rebuilt, in component order, while they are active and enabled; switching one on
// or off marks the mesh changed.
class BaseMeshEffect : public Behaviour, public IMeshModifier {
public:
    Graphic* graphic() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<BaseMeshEffect>& t);
};

}  // namespace eng
