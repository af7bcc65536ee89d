#pragma once
#include "game/characters/CharacterControllerBase.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The equipped familiar's controller. For now only the switch that lets it fight; its
// following and decisions come with the familiar.
class FamiliarController : public CharacterControllerBase {
public:
    void ChangeCombatPermit(bool permit) { _combatPermit = permit; }
    bool CombatPermit() const { return _combatPermit; }

    static void Reflect(eng::TypeBuilder<FamiliarController>& t);

private:
    bool _combatPermit = true;
};

}  // namespace game
