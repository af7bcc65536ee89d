/*
 * Passes isVertical as false to the shared row and column code, so axis 0 adds the children up and
 * axis 1 takes the largest.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

// Spacing and the child flags are registered by the base class.
void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>&) {}

ENG_REGISTER(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

}  // namespace eng
