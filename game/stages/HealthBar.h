#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;

// An enemy's floating health bar. It draws nothing itself: while enabled it is listed in
// Active, and the enemy health canvas's UIHealthBars draws every listed bar in one mesh.
class HealthBar : public eng::Behaviour {
public:
    // The bars enabled now, in the order they were enabled; a bar leaves it when disabled
    // or destroyed, so a listed bar is always alive.
    inline static std::vector<eng::Ref<HealthBar>> Active;

    eng::Ref<Character> Owner;
    float HealthBarXOffset = 0.0f;
    float HealthBarYOffset = 2.0f;
    float HealthBarWidth = 60.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Owner's health over its maximum within 0..1; 0 without an owner or a maximum.
    float HealthPercentage() const;
    float HealthBarAlpha() const { return _opacity; }
    eng::Color HealthBarColor() const { return _color; }

    static void Reflect(eng::TypeBuilder<HealthBar>& t);

private:
    void Unlist();

    float _opacity = 1.0f;
    eng::Color _color{0.0f, 1.0f, 0.0f, 1.0f};
};

}  // namespace game
