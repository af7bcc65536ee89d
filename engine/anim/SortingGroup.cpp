/*
 * Stores a group's sorting layer by name and looks up its index on demand, and finds the group
 * that governs a component. SpriteRenderer uses Enclosing to choose between the group's layer and
 * order and its own.
 */
#include "engine/anim/SortingGroup.h"

#include "engine/anim/SortingLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

void SortingGroup::SetSortingLayerName(const std::string& name) { sortingLayerName_ = SortingLayer::Resolve(name); }

int SortingGroup::sortingLayerID() const {
    const int id = SortingLayer::NameToID(sortingLayerName_);
    return id < 0 ? 0 : id;
}

void SortingGroup::SetSortingLayerID(int id) { SetSortingLayerName(SortingLayer::IDToName(id)); }

// Starts at the component's own object. A disabled group doesn't end the search, which goes on to
// the parents.
SortingGroup* SortingGroup::Enclosing(const Component& c) {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        for (SortingGroup* g : t->gameObject().GetComponents<SortingGroup>()) {
            if (g->enabled()) return g;
        }
    }
    return nullptr;
}

void SortingGroup::Reflect(TypeBuilder<SortingGroup>& t) {
    t.Property("sortingLayerName", &SortingGroup::sortingLayerName, &SortingGroup::SetSortingLayerName)
        .Field("sortingOrder", &SortingGroup::sortingOrder);
}

ENG_REGISTER(SortingGroup, Behaviour)

}  // namespace eng
