/*
 * Maps trap names to traps and switches them on and off through that map. Awake fills it from the
 * authored list, so a lookup before then finds nothing. Two developer keys drive one fixed trap by
 * hand.
 */
#include "game/stages/TrapController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void TrapController::Awake() {
    Singleton<TrapController>::Awake();
    for (const eng::Ref<ControlableTrap>& trap : ControlableTrapList) {
        if (!trap) continue;
        // The first trap of a name keeps it.
        if (!_trapDict.contains(trap->TrapName)) _trapDict.emplace(trap->TrapName, trap);
        // Reached by a trap whose name was already taken too: it is switched off although Find
        // will not return it.
        trap->gameObject().SetActive(false);
    }
}

void TrapController::Update() {
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::T)) ActivateTrap("Ice Shark", 10.0f);
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::Y)) DeactivateTrap("Ice Shark");
}

// Null both for an unknown name and for a trap destroyed since it was registered.
ControlableTrap* TrapController::Find(const std::string& trapName) const {
    auto it = _trapDict.find(trapName);
    return it == _trapDict.end() ? nullptr : it->second.get();
}

void TrapController::ActivateTrap(const std::string& trapName, float duration) {
    ControlableTrap* trap = Find(trapName);
    if (!trap) return;
    // The object is enabled before its trap is started; DeactivateTrap goes the opposite way and
    // stops the trap before disabling its object.
    trap->gameObject().SetActive(true);
    trap->ActivateTrap(duration);
}

void TrapController::DeactivateTrap(const std::string& trapName) {
    ControlableTrap* trap = Find(trapName);
    if (!trap) return;
    trap->DeactivateTrap();
    trap->gameObject().SetActive(false);
}

void TrapController::Reflect(eng::TypeBuilder<TrapController>& t) {
    t.Field("ControlableTrapList", &TrapController::ControlableTrapList);
}

ENG_REGISTER(TrapController, eng::Behaviour)

}  // namespace game
