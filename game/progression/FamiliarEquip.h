#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterFacing.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;

// The two follow points of a fighter's familiar, one for a flying and one for a ground
// one; they mirror whenever the fighter turns round.
class FamiliarEquip : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> FlyingStation;  // either may be absent
    eng::Ref<eng::Transform> GroundStation;

    void Awake() override;
    // Subscribed while enabled, so a fighter taken back from the pool mirrors again.
    void OnEnable() override;
    void OnDisable() override;

    // The facing is not read: every flip mirrors the stations once.
    void FlipStation(CharacterFacing currentFacing);

    static void Reflect(eng::TypeBuilder<FamiliarEquip>& t);

private:
    eng::Ref<Character> _character;
};

}  // namespace game
