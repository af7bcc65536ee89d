/*
 * Declares a layout group that overrides four passes, an input calculation and a child placement
 * for each of the two axes.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace eng {

template <class T>
class TypeBuilder;

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

}  // namespace eng
