#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

template <class T>
class TypeBuilder;

// Children in a row or a column with spacing between them. With childControl*,
// children take sizes between their min and preferred sizes (plus a share of the
// surplus by flexible size); without it they keep their own sizes. With
// childForceExpand*, every child counts as flexible, so spare room is shared out.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool childForceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace eng
