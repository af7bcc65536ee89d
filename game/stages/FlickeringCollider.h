#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Switches the trigger area on its object on and off every FlickerInterval seconds.
class FlickeringCollider : public eng::Behaviour {
public:
    float FlickerInterval = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Reflect(eng::TypeBuilder<FlickeringCollider>& t);

private:
    float _flickerTimer = 0.0f;
    eng::Ref<eng::Collider2D> _collider;
};

}  // namespace game
