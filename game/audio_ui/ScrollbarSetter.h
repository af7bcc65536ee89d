#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Scrollbar.h"

namespace game {

// Puts the scroll bar on the same object back at DefaultValue whenever it is enabled.
class ScrollbarSetter : public eng::Behaviour {
public:
    float DefaultValue = 0.0f;

    void Awake() override;
    void OnEnable() override;

    static void Reflect(eng::TypeBuilder<ScrollbarSetter>& b);

private:
    eng::Ref<eng::Scrollbar> _scroll;
    float _lastValue = 0.0f;
};

}  // namespace game
