/*
 * Rebuilds a UI tree in four recursive walks: Calculate then Control for the horizontal axis, then
 * both again for the vertical one. The vertical walks come last so that heights can depend on
 * widths already set, as wrapped text does. Both walks see only live components and prune branches
 * that take no part in layout. LayoutRoot uses the same group test to find where a rebuild should
 * start.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutGroup.h"
#include "engine/ui/ILayoutSelfController.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// A component that is no Behaviour has no enabled state, so being alive is enough for it.
bool Live(Component& c) {
    if (!c.IsAlive()) return false;
    if (auto* b = Behaviour::Of(&c)) return b->isActiveAndEnabled();
    return true;
}

template <class T>
std::vector<T*> LiveOf(GameObject& g) {
    std::vector<T*> out;
    for (const auto& c : g.components()) {
        if (!Live(*c)) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

bool HasGroup(GameObject& g) { return !LiveOf<ILayoutGroup>(g).empty(); }

// Children before parents: a parent's sizes add up its children's.
template <class F>
void Calculate(GameObject& g, F&& action) {
    if (!g.GetComponent<RectTransform>()) return;
    std::vector<ILayoutElement*> elements = LiveOf<ILayoutElement>(g);
    // With neither an element nor a group here the whole branch is skipped, even if deeper objects
    // have elements.
    if (elements.empty() && !HasGroup(g)) return;
    // Children are listed as Refs before the recursion, so an action that changes the child list
    // does not disturb the loop.
    std::vector<Ref<GameObject>> children;
    for (int i = 0; i < g.childCount(); ++i) children.emplace_back(g.child(i));
    for (auto& c : children) {
        if (GameObject* cg = c.get()) Calculate(*cg, action);
    }
    for (ILayoutElement* e : elements) action(*e);
}

// Parents before children: children fit into what their parent decided.
template <class F>
void Control(GameObject& g, F&& action) {
    if (!g.GetComponent<RectTransform>()) return;
    std::vector<ILayoutController*> controllers = LiveOf<ILayoutController>(g);
    if (controllers.empty()) return;
    for (ILayoutController* c : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    }
    for (ILayoutController* c : controllers) {
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    }
    // Listed only after this object's controllers have run, so the walk follows the children they
    // leave.
    std::vector<Ref<GameObject>> children;
    for (int i = 0; i < g.childCount(); ++i) children.emplace_back(g.child(i));
    for (auto& c : children) {
        if (GameObject* cg = c.get()) Control(*cg, action);
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    GameObject& g = root.gameObject();
    Calculate(g, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(g, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(g, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(g, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

RectTransform& LayoutRebuilder::LayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    for (GameObject* p = rect.gameObject().parent(); p; p = p->parent()) {
        RectTransform* pr = p->GetComponent<RectTransform>();
        // The first parent without a rectangle or a live group ends the chain; groups above that
        // gap are not considered.
        if (!pr || !HasGroup(*p)) break;
        root = pr;
    }
    return *root;
}

}  // namespace eng
