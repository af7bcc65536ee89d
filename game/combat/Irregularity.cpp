#include "game/combat/Irregularity.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void Irregularity::Update() {
    // The timer also runs while stealth is off, so a cycle switched on late starts at once.
    _stealthTimer += eng::Time::deltaTime();
    if (_canStealth && !_stealthActive) {
        if (_stealthTimer >= StealthCooldown) {
            _stealthTimer = 0.0f;
            _stealthActive = true;
        }
    }
    if (_stealthActive && _stealthTimer >= StealthDuration) {
        // A phase that has started runs to its end, switch or no switch.
        _stealthTimer = 0.0f;
        _stealthActive = false;
    }
}

void Irregularity::Reflect(eng::TypeBuilder<Irregularity>& t) {
    t.Field("AlwaysSelfDestructOnDead", &Irregularity::AlwaysSelfDestructOnDead)
        .Field("SelfDestructOnDead", &Irregularity::SelfDestructOnDead)
        .Field("SelfDestructInflictList", &Irregularity::SelfDestructInflictList)
        .Field("DestructionTarget", &Irregularity::DestructionTarget)
        .Field("Bomb", &Irregularity::Bomb)
        .Field("StealthDuration", &Irregularity::StealthDuration)
        .Field("StealthCooldown", &Irregularity::StealthCooldown)
        .Field("CanStealth", &Irregularity::_canStealth)
        .Field("StealthActive", &Irregularity::_stealthActive);
}

ENG_REGISTER(Irregularity, eng::Behaviour)

}  // namespace game
