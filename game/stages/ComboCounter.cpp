#include "game/stages/ComboCounter.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void ComboCounter::AddComboCounter() {
    _currentCombo += 1;
    _comboTimer = ComboTime;
}

void ComboCounter::AddKillCounter() {
    if (_killCounter <= 0) _killTimer = 0.3f;
    _killCounter += 1;
}

void ComboCounter::Reflect(eng::TypeBuilder<ComboCounter>& t) {
    t.Field("ComboTime", &ComboCounter::ComboTime).Field("Type", &ComboCounter::Type);
}

ENG_REGISTER(ComboCounter, eng::Behaviour)

}  // namespace game
