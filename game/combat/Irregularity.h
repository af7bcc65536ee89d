#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/combat/BombType.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// An enemy's extra traits: the explosion on defeat (read by its controller) and the
// stealth cycle, which runs while CanStealth is on. CanStealth is authored on the
// enemy's template ("CanStealth": true); nothing in the game switches it at run time.
class Irregularity : public eng::Behaviour {
public:
    bool AlwaysSelfDestructOnDead = false;
    bool SelfDestructOnDead = false;
    std::vector<StatusEffectType> SelfDestructInflictList;
    int DestructionTarget = 0;  // layer mask
    BombType Bomb = BombType::Normal;
    float StealthDuration = 10.0f;
    float StealthCooldown = 5.0f;

    bool CanStealth() const { return _canStealth; }
    void SetCanStealth(bool value) { _canStealth = value; }
    bool StealthActive() const { return _stealthActive; }
    void SetStealthActive(bool value) { _stealthActive = value; }

    void Update() override;

    static void Reflect(eng::TypeBuilder<Irregularity>& t);

private:
    bool _canStealth = false;
    bool _stealthActive = false;
    float _stealthTimer = 0.0f;
};

}  // namespace game
