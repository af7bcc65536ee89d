#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutSelfController.h"

namespace eng {

template <class T>
class TypeBuilder;

// Sizes its own rectangle to the min or preferred size its layout elements report
// (a layout group's content, a text's estimate), per axis.
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<ContentSizeFitter>& t);

private:
    void Fit(int axis);
};

}  // namespace eng
