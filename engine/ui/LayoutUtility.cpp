/*
 * Answers size queries by scanning an object's components through LayoutProperty, which picks one
 * value for one property. Each query picks its getter by axis, and any axis other than 0 is read
 * as vertical. Properties are resolved separately, so an object's min and preferred sizes can come
 * from different elements.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

template <class Get>
float LayoutProperty(const RectTransform& rect, Get get, float defaultValue) {
    float value = defaultValue;
    // The lowest int lets the first usable value of any higher priority replace the default.
    int bestPriority = INT_MIN;
    for (const auto& comp : rect.gameObject().components()) {
        if (!comp->IsAlive()) continue;
        auto* element = dynamic_cast<ILayoutElement*>(comp.get());
        if (!element) continue;
        if (auto* b = Behaviour::Of(comp.get()); b && !b->isActiveAndEnabled()) continue;
        const int priority = element->layoutPriority();
        if (priority < bestPriority) continue;
        const float v = get(*element);
        // Skipped before bestPriority is raised, so a silent element does not block lower ones:
        // priority 1 giving -1 and priority 0 giving 40 yield 40.
        if (v < 0.0f) continue;  // no opinion
        // A higher priority replaces even a larger value: 50 and 80 at priority 0, then 30 at
        // priority 1, give 30.
        if (priority > bestPriority) {
            value = v;
            bestPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    if (axis == 0) {
        // A min of 120 with a preferred width of 80 gives 120.
        return Mathf::Max(LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f),
                          LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
    }
    return Mathf::Max(LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f),
                      LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

}  // namespace eng
