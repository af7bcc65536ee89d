/*
 * Stores layout sizes set by hand and returns them unchanged through the layout interfaces, with
 * nothing to calculate beforehand.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"

namespace eng {

template <class T>
class TypeBuilder;

// Authored sizes for a layout (-1: no opinion), winning over the object's other
// elements by its priority (1 by default).
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    // While this is set and the component is enabled, LayoutGroup leaves the object out of its
    // children.
    bool ignoreLayoutFlag = false;
    // Plain fields: writing one does not request a layout, so the new value counts only when a
    // later pass reads it.
    float minWidthValue = -1.0f;
    float minHeightValue = -1.0f;
    float preferredWidthValue = -1.0f;
    float preferredHeightValue = -1.0f;
    float flexibleWidthValue = -1.0f;
    float flexibleHeightValue = -1.0f;
    // One priority covers all six sizes, and it outranks the interface's default of 0.
    int priority = 1;

    bool ignoreLayout() const override { return ignoreLayoutFlag; }
    float minWidth() const override { return minWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }

    static void Reflect(TypeBuilder<LayoutElement>& t);
};

}  // namespace eng
