/*
 * Switches round scenery and borders on and off. Awake gathers the borders under all listed rounds
 * into one flat list, and the border methods work on that list alone. A change to one round's
 * borders is applied at once or, under the lock, by a routine that waits.
 */
#include "game/stages/Environment.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/stages/EnvironmentBorder.h"
#include "game/stages/LevelManager.h"

namespace game {

namespace {
bool BorderLocked() {
    LevelManager* level = LevelManager::TryGetInstance();
    // With no LevelManager nothing counts as locked.
    return level && level->LockUpdateEnviBorder;
}
}  // namespace

void Environment::Awake() {
    _enviBorderList.clear();
    for (const eng::Ref<eng::GameObject>& round : _enviRoundList) {
        if (!round) continue;
        for (EnvironmentBorder* border : round->GetComponentsInChildren<EnvironmentBorder>()) {
            _enviBorderList.emplace_back(border);
        }
    }
    // Borders show only once the stage run opens them.
    for (const eng::Ref<EnvironmentBorder>& border : _enviBorderList) {
        if (border) border->gameObject().SetActive(false);
    }
}

void Environment::UpdateRound(int round, bool activate) {
    if (round < 0 || static_cast<size_t>(round) >= _enviRoundList.size()) return;
    if (eng::GameObject* area = _enviRoundList[static_cast<size_t>(round)].get()) area->SetActive(activate);
}

void Environment::UpdateAllRound(bool activate) {
    for (const eng::Ref<eng::GameObject>& area : _enviRoundList) {
        if (area) area->SetActive(activate);
    }
}

void Environment::UpdateEnviBorder(int round, bool activate) {
    if (BorderLocked()) {
        // Each held call starts its own waiting routine. UpdateAllEnviBorder does not cancel it,
        // so a held change is still applied once the lock lifts.
        StartRoutine(HeldEnviBorder(round, activate));
        return;
    }
    ApplyEnviBorder(round, activate);
}

eng::Routine Environment::HeldEnviBorder(int round, bool activate) {
    while (BorderLocked()) co_await eng::NextFrame{};
    ApplyEnviBorder(round, activate);
}

void Environment::ApplyEnviBorder(int round, bool activate) {
    for (const eng::Ref<EnvironmentBorder>& border : _enviBorderList) {
        // The border's Id decides, not the round object it sits under, and several borders may
        // share one Id.
        if (border && border->Id == round) border->gameObject().SetActive(activate);
    }
}

void Environment::UpdateAllEnviBorder(bool activate) {
    for (const eng::Ref<EnvironmentBorder>& border : _enviBorderList) {
        if (border) border->gameObject().SetActive(activate);
    }
}

void Environment::Reflect(eng::TypeBuilder<Environment>& t) {
    t.Field("_enviRoundList", &Environment::_enviRoundList)
        .Method("UpdateAllRound", &Environment::UpdateAllRound)
        .Method("UpdateAllEnviBorder", &Environment::UpdateAllEnviBorder);
}

ENG_REGISTER(Environment, eng::Behaviour)

}  // namespace game
