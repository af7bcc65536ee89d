/*
 * Declares the row form of the shared layout: the four layout passes are overridden, and the
 * settings all come from the base class.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace eng {

template <class T>
class TypeBuilder;

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

}  // namespace eng
