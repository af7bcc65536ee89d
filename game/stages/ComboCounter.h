#pragma once
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/stages/ComboType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class ComboUI;

// Counts the knight's hit chain and bursts of kills for the display and the result's
// combo and simultaneous-kill objectives. A chain lives ComboTime seconds after its last
// step (frozen while an ultimate plays); a burst is the kills within 0.3 s of its first.
class ComboCounter : public Singleton<ComboCounter> {
public:
    static constexpr float kKillBurstTime = 0.3f;
    static constexpr float kDisplayInterval = 0.2f;  // the display changes at most this often

    float ComboTime = 2.0f;
    eng::Ref<ComboUI> ComboUserInterface;
    ComboType Type = ComboType::EveryDamage;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void AddComboCounter();
    // The first kill of a burst opens its window.
    void AddKillCounter();
    void ResetCombo();
    // Closes the running burst at once.
    void SetHighestKillCounter();

    int HighestCombo() const { return _highestCombo; }          // since the counter was enabled
    int HighestKillNumber() const { return _highestKillNumber; }  // since it was created
    int CurrentCombo() const { return _currentCombo; }
    int KillCounter() const { return _killCounter; }
    float ComboTimer() const { return _comboTimer; }

    static void Reflect(eng::TypeBuilder<ComboCounter>& t);

private:
    int _highestCombo = 0;
    int _highestKillNumber = 0;
    int _currentCombo = 0;
    float _comboTimer = 0.0f;
    int _currentComboInUI = 0;
    float _comboUIUpdateTimer = 0.0f;
    int _killCounter = 0;
    float _killTimer = 0.0f;
};

}  // namespace game
