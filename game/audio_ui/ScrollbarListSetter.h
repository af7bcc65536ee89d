#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Scrollbar.h"

namespace game {

// Puts the scroll bar on the same object at ScrollbarStartValue when enabled and when
// disabled, so a list reopens at its start.
class ScrollbarListSetter : public eng::Behaviour {
public:
    float ScrollbarStartValue = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(eng::TypeBuilder<ScrollbarListSetter>& b);

private:
    void ResetScroll();

    eng::Ref<eng::Scrollbar> _scrollbar;
};

}  // namespace game
