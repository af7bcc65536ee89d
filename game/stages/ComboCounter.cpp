/*
 * Other code feeds the two counters through AddComboCounter and AddKillCounter, which just raise a
 * count and set its timer. Update does the rest: it ages the timers, records the highs, ends what
 * has run out and passes the chain on to the ComboUI at a limited rate.
 */
#include "game/stages/ComboCounter.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/stages/ComboUI.h"
#include "game/stages/LevelManager.h"

namespace game {

void ComboCounter::Awake() {
    Singleton<ComboCounter>::Awake();
    _currentCombo = 0;
    _comboTimer = ComboTime;
    _currentComboInUI = 0;
    _comboUIUpdateTimer = 0.0f;
    ResetCombo();
    _highestKillNumber = 0;
    _killCounter = 0;
    _killTimer = 0.0f;
}

void ComboCounter::OnEnable() {
    Singleton<ComboCounter>::OnEnable();
    _highestCombo = 0;
}

void ComboCounter::Update() {
    const float dt = eng::Time::deltaTime();
    if (_currentCombo > 0) {
        // With no LevelManager the chain's timer stands still, as it does under LockUltimate.
        LevelManager* level = LevelManager::TryGetInstance();
        if (level && !level->LockUltimate) _comboTimer -= dt;
    }
    if (_killCounter > 0) {
        _killTimer -= dt;
        if (_killTimer <= 0.0f) {
            _killTimer = 0.0f;
            _highestKillNumber = std::max(_highestKillNumber, _killCounter);
            _killCounter = 0;
        }
    }
    // Taken before the expiry check below, since ResetCombo clears the count.
    _highestCombo = std::max(_highestCombo, _currentCombo);
    if (_comboTimer <= 0.0f && _currentCombo > 0) ResetCombo();
    if (_currentCombo > 0) {
        // Steps inside the interval are merged: a chain going from 3 to 6 within 0.2 s shows 6
        // next. The timer also runs while the display is up to date, so a step after a pause shows
        // at once.
        if (_currentComboInUI < _currentCombo && _comboUIUpdateTimer > kDisplayInterval) {
            _comboUIUpdateTimer = 0.0f;
            if (ComboUI* display = ComboUserInterface.get()) display->UpdateCombo(_currentCombo, _currentComboInUI);
            _currentComboInUI = _currentCombo;
        } else {
            _comboUIUpdateTimer += dt;
        }
    }
}

void ComboCounter::AddComboCounter() {
    _currentCombo += 1;
    _comboTimer = ComboTime;
}

void ComboCounter::AddKillCounter() {
    // Later kills do not extend the window: kills at 0, 0.1 and 0.2 s make a burst of 3.
    if (_killCounter <= 0) _killTimer = kKillBurstTime;
    _killCounter += 1;
}

void ComboCounter::ResetCombo() {
    _currentCombo = 0;
    _comboTimer = ComboTime;
    _currentComboInUI = 0;
    _comboUIUpdateTimer = 0.0f;
    if (ComboUI* display = ComboUserInterface.get()) display->ResetCombo();
}

// The high is taken now; the zeroed timer makes the next Update clear the count.
void ComboCounter::SetHighestKillCounter() {
    _highestKillNumber = std::max(_highestKillNumber, _killCounter);
    _killTimer = 0.0f;
}

void ComboCounter::Reflect(eng::TypeBuilder<ComboCounter>& t) {
    t.Field("ComboTime", &ComboCounter::ComboTime)
        .Field("ComboUserInterface", &ComboCounter::ComboUserInterface)
        .Field("Type", &ComboCounter::Type)
        .Method("ResetCombo", &ComboCounter::ResetCombo)
        .Method("SetHighestKillCounter", &ComboCounter::SetHighestKillCounter);
}

ENG_REGISTER(ComboCounter, eng::Behaviour)

}  // namespace game
