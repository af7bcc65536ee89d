#pragma once
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The equipped familiar's controller. For now the switch that lets it fight and the owner
// it is bound to; its following and decisions come with the familiar.
class FamiliarController : public CharacterControllerBase {
public:
    void ChangeCombatPermit(bool permit) { _combatPermit = permit; }
    bool CombatPermit() const { return _combatPermit; }
    virtual void InitializeFamiliar(Character& owner) { _owner = &owner; }
    Character* Owner() const { return _owner.get(); }

    static void Reflect(eng::TypeBuilder<FamiliarController>& t);

private:
    bool _combatPermit = true;
    eng::Ref<Character> _owner;
};

}  // namespace game
