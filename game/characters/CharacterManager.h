#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/characters/CharacterTypes.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;

// The battle scene's register of fighters: quick access to the knight and his familiar,
// control permits of many fighters at once, and the edge arrows that point to enemies off
// screen.
class CharacterManager : public Singleton<CharacterManager> {
public:
    std::vector<eng::Ref<Character>> ActiveCharacterList;  // registration order, no duplicates
    std::vector<eng::Ref<Character>> VisibleEnemyList;
    std::vector<eng::Ref<Character>> InvisibleEnemyList;  // in the order they left the screen
    eng::Ref<eng::GameObject> LeftEnemySymbol;
    eng::Ref<eng::GameObject> RightEnemySymbol;

    // The last registered fighter of that kind; kept when it leaves.
    Character* Player() const { return _player.get(); }
    Character* Familiar() const { return _familiar.get(); }

    // Fighters that appear while the battle is not ready start without their permit.
    void AddCharacter(Character* character);
    void RemoveCharacter(Character* character);
    void ChangeAllControlPermit(bool permit);
    void ChangeAllControlPermit(bool permit, CharacterTypes excludeType);
    void ChangeControlPermitByCharacterType(bool permit, CharacterTypes type);
    void ChangeFamiliarCombatPermit(bool permit);
    // A developer aid: fills the knight's energy.
    void ForcePlayerEnergyFull();

    void AddVisibleEnemy(Character* enemy);
    // The last visible enemy leaving points an arrow at the first that went off screen.
    void RemoveVisibleEnemy(Character* enemy);
    void AddInvisibleEnemy(Character* enemy);
    void RemoveInvisibleEnemy(Character* enemy);
    void ResetInvisibleEnemy();

    static void Reflect(eng::TypeBuilder<CharacterManager>& t);

private:
    template <class Pred>
    void SetPermitWhere(bool permit, Pred select);
    void HideArrows();

    eng::Ref<Character> _player;
    eng::Ref<Character> _familiar;
};

}  // namespace game
