#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

// Sorts the renderers below it as one unit: they take its layer and order for drawing.
class SortingGroup : public Behaviour {
public:
    int sortingOrder = 0;

    std::string sortingLayerName() const { return sortingLayerName_; }
    // An unknown name falls back to the first sorting layer with a warning.
    void SetSortingLayerName(const std::string& name);
    // Index in the settings' sorting layers (0 when the name is no longer listed).
    int sortingLayerID() const;
    void SetSortingLayerID(int id);

    // The nearest enabled group on this object or above it, or null.
    static SortingGroup* Enclosing(const Component& c);

    static void Reflect(TypeBuilder<SortingGroup>& t);

private:
    std::string sortingLayerName_ = "Default";
};

}  // namespace eng
