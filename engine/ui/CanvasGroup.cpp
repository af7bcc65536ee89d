/*
 * Holds opacity and input settings for a subtree and answers queries by walking from an object up
 * through its parents. Alpha and raycast blocking are read when asked for, so changing them
 * notifies nobody; the other two settings, and switching the group on or off, are pushed to the
 * selectables below.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Selectable.h"

namespace eng {

void CanvasGroup::SetAlpha(float value) {
    // NaN is dropped and the old alpha kept, since a single NaN would spread through the product
    // to everything below.
    if (std::isnan(value)) return;
    alpha_ = Mathf::Clamp01(value);
}

void CanvasGroup::SetInteractable(bool value) {
    // An unchanged value returns early and spares the walk over the whole subtree.
    if (interactable_ == value) return;
    interactable_ = value;
    NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ == value) return;
    ignoreParentGroups_ = value;
    NotifyChanged();
}

bool CanvasGroup::IsRaycastLocationValid(Vector2) const { return blocksRaycasts_; }

// An alpha of 0.5 on the object and 0.8 on its parent gives 0.4, or 0.5 if the object's own group
// ignores its parents.
float CanvasGroup::InheritedAlpha(const GameObject& obj) {
    float a = 1.0f;
    for (const GameObject* g = &obj; g; g = g->parent()) {
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            a *= group->alpha_;
            if (group->ignoreParentGroups_) stop = true;
        }
        // Tested after the inner loop, so the other groups on the same object still count.
        if (stop) break;
    }
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& obj) {
    for (const GameObject* g = &obj; g; g = g->parent()) {
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (group->enabled() && !group->interactable_) return false;
            if (group->ignoreParentGroups_) stop = true;
        }
        if (stop) break;
    }
    return true;
}

void CanvasGroup::NotifyChanged() {
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>(true)) s->OnCanvasGroupChanged();
}

void CanvasGroup::OnEnable() { NotifyChanged(); }
void CanvasGroup::OnDisable() { NotifyChanged(); }

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

ENG_REGISTER(CanvasGroup, Behaviour)

}  // namespace eng
