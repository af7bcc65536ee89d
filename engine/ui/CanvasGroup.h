#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace eng {

template <class T>
class TypeBuilder;
class GameObject;

// Alpha, interactivity and hit blocking for an object and everything under it.
// Groups multiply down the tree; a group with ignoreParentGroups starts afresh.
// A disabled group has no effect.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
public:
    float alpha() const { return alpha_; }
    // Kept within 0..1.
    void SetAlpha(float value);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

    // The product of the enabled groups' alphas on obj and above it.
    static float InheritedAlpha(const GameObject& obj);
    // False when an enabled group on obj or above it (up to one that ignores its
    // parents) is not interactable.
    static bool AllowsInteraction(const GameObject& obj);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<CanvasGroup>& t);

private:
    // Selectables under the group re-evaluate their state.
    void NotifyChanged();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace eng
