/*
 * Runs the shared layout code with the vertical flag true on both axes, 0 for horizontal and 1 for
 * vertical; only the horizontal input pass calls the LayoutGroup step first.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>&) {}

ENG_REGISTER(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

}  // namespace eng
