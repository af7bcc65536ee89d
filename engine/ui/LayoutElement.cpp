/*
 * Exposes the authored sizes to reflection under the accessors' names, without the members' Value
 * and Flag suffixes.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
    // These names are separate strings, so renaming a member leaves them as they are, while
    // changing a string changes the reflected name.
    t.Field("ignoreLayout", &LayoutElement::ignoreLayoutFlag)
        .Field("minWidth", &LayoutElement::minWidthValue)
        .Field("minHeight", &LayoutElement::minHeightValue)
        .Field("preferredWidth", &LayoutElement::preferredWidthValue)
        .Field("preferredHeight", &LayoutElement::preferredHeightValue)
        .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
        .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
        .Field("layoutPriority", &LayoutElement::priority);
}

ENG_REGISTER(LayoutElement, Behaviour)

}  // namespace eng
