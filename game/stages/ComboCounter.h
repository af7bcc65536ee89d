#pragma once
#include "game/core/Singleton.h"
#include "game/stages/ComboType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Counts the knight's hit chain and bursts of kills. For now only the counting the
// fighters feed; the timers and the display come with the battle HUD.
class ComboCounter : public Singleton<ComboCounter> {
public:
    float ComboTime = 2.0f;  // seconds a chain survives without a new step
    ComboType Type = ComboType::EveryDamage;

    void AddComboCounter();
    // The first kill of a burst opens a 0.3 s window.
    void AddKillCounter();

    int CurrentCombo() const { return _currentCombo; }
    int KillCounter() const { return _killCounter; }

    static void Reflect(eng::TypeBuilder<ComboCounter>& t);

private:
    int _currentCombo = 0;
    float _comboTimer = 0.0f;
    int _killCounter = 0;
    float _killTimer = 0.0f;
};

}  // namespace game
