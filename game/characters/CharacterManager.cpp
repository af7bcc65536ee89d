/*
 * Keeps the list of active fighters and applies control permits to chosen groups of them through
 * SetPermitWhere. Two more lists split enemies into those on screen and those off it, and the
 * arrows follow from both. For an arrow to appear, an enemy has to be in the off-screen list
 * before the last visible one is removed, because only RemoveVisibleEnemy switches an arrow on.
 */
#include "game/characters/CharacterManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/FamiliarController.h"
#include "game/stages/LevelManager.h"

namespace game {

namespace {

using List = std::vector<eng::Ref<Character>>;

bool Contains(const List& list, const Character* c) {
    return std::any_of(list.begin(), list.end(), [c](const eng::Ref<Character>& e) { return e.get() == c; });
}

void AddOnce(List& list, Character* c) {
    if (c && !Contains(list, c)) list.emplace_back(c);
}

// Erases at most one entry and keeps the order of the rest, which matters for the off-screen list,
// whose front decides the arrow.
void RemoveOne(List& list, const Character* c) {
    auto it = std::find_if(list.begin(), list.end(), [c](const eng::Ref<Character>& e) { return e.get() == c; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

void CharacterManager::AddCharacter(Character* character) {
    if (!character) return;
    LevelManager* level = LevelManager::TryGetInstance();
    // Without a LevelManager the permit stays as it was. The check comes before the duplicate
    // test, so registering a listed fighter again before the battle is ready also drops its
    // permit.
    if (level && !level->BattleReady && character->CharacterController) {
        character->CharacterController->ControlPermited = false;
    }
    AddOnce(ActiveCharacterList, character);
    if (character->CharacterType == CharacterTypes::Player) _player = character;
    if (character->CharacterType == CharacterTypes::Familiar) _familiar = character;
}

void CharacterManager::RemoveCharacter(Character* character) { RemoveOne(ActiveCharacterList, character); }

// The shared loop of the permit methods: writes the permit to every listed fighter that is still
// alive, has a controller and satisfies select. It walks a copy of the list, so the loop does not
// depend on the list staying unchanged.
template <class Pred>
void CharacterManager::SetPermitWhere(bool permit, Pred select) {
    const List snapshot = ActiveCharacterList;
    for (const eng::Ref<Character>& entry : snapshot) {
        Character* c = entry.get();
        if (!c || !select(*c) || !c->CharacterController) continue;
        c->CharacterController->ControlPermited = permit;
    }
}

void CharacterManager::ChangeAllControlPermit(bool permit) {
    SetPermitWhere(permit, [](const Character&) { return true; });
}

void CharacterManager::ChangeAllControlPermit(bool permit, CharacterTypes excludeType) {
    SetPermitWhere(permit, [excludeType](const Character& c) { return c.CharacterType != excludeType; });
}

void CharacterManager::ChangeControlPermitByCharacterType(bool permit, CharacterTypes type) {
    SetPermitWhere(permit, [type](const Character& c) { return c.CharacterType == type; });
}

void CharacterManager::ChangeFamiliarCombatPermit(bool permit) {
    Character* familiar = _familiar.get();
    if (!familiar) return;
    eng::Log::Info("Familiar: " + familiar->gameObject().name);
    // The combat permit belongs to FamiliarController, so that component is looked up; a familiar
    // without one is left alone.
    if (auto* controller = familiar->GetComponent<FamiliarController>()) controller->ChangeCombatPermit(permit);
}

void CharacterManager::ForcePlayerEnergyFull() {
    Character* player = _player.get();
    if (!player) return;
    player->CurrentEnergy = player->CharacterStatusNormal.MaxEnergy;
    // The field was written directly, so the controller is told the new value separately.
    if (player->CharacterController) player->CharacterController->OnUpdateEnergy(player->CurrentEnergy);
}

void CharacterManager::HideArrows() {
    if (LeftEnemySymbol) LeftEnemySymbol->SetActive(false);
    if (RightEnemySymbol) RightEnemySymbol->SetActive(false);
}

void CharacterManager::AddVisibleEnemy(Character* enemy) {
    AddOnce(VisibleEnemyList, enemy);
    HideArrows();
}

void CharacterManager::RemoveVisibleEnemy(Character* enemy) {
    RemoveOne(VisibleEnemyList, enemy);
    // The removal above has already happened, so the list stays right even in a scene without both
    // arrows.
    if (!LeftEnemySymbol || !RightEnemySymbol) return;
    if (!VisibleEnemyList.empty()) return;
    if (InvisibleEnemyList.empty()) {
        HideArrows();
        return;
    }
    // Without a live knight, or with the first off-screen enemy gone, there is nothing to
    // point from or at.
    Character* player = _player.get();
    Character* first = InvisibleEnemyList.front().get();
    if (!player || !first) return;
    // An enemy at x 3 with the knight at x 5 gives -2 and lights the left arrow; at equal x
    // neither is lit.
    const float dx = first->transform().position().x - player->transform().position().x;
    if (dx > 0.0f) RightEnemySymbol->SetActive(true);
    else if (dx < 0.0f) LeftEnemySymbol->SetActive(true);
}

// Changes the list only; no arrow is switched here.
void CharacterManager::AddInvisibleEnemy(Character* enemy) { AddOnce(InvisibleEnemyList, enemy); }

void CharacterManager::RemoveInvisibleEnemy(Character* enemy) { RemoveOne(InvisibleEnemyList, enemy); }

void CharacterManager::ResetInvisibleEnemy() {
    VisibleEnemyList.clear();
    InvisibleEnemyList.clear();
    HideArrows();
}

// The cast selects the overload that takes only a bool, since the name alone would be ambiguous.
void CharacterManager::Reflect(eng::TypeBuilder<CharacterManager>& t) {
    t.Field("LeftEnemySymbol", &CharacterManager::LeftEnemySymbol)
        .Field("RightEnemySymbol", &CharacterManager::RightEnemySymbol)
        .Method("ChangeAllControlPermit", static_cast<void (CharacterManager::*)(bool)>(&CharacterManager::ChangeAllControlPermit))
        .Method("ChangeFamiliarCombatPermit", &CharacterManager::ChangeFamiliarCombatPermit)
        .Method("ForcePlayerEnergyFull", &CharacterManager::ForcePlayerEnergyFull);
}

ENG_REGISTER(CharacterManager, eng::Behaviour)

}  // namespace game
