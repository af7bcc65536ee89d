/*
 * Runs one activation from start to end. ActivateTrap sets the clock, raises the start event and
 * spawns at once or after a delay; Update counts the time and calls DeactivateTrap when it is up.
 * SpawnTrap records in TrapList the traps that DeactivateTrap must later take away.
 */
#include "game/stages/ControlableTrap.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/WalkableFloor.h"
#include "game/core/PointTools.h"
#include "game/stages/RoundPlacement.h"

namespace game {

void ControlableTrap::ActivateTrap(float duration) {
    _duration = duration;
    _durationTimer = 0.0f;
    // A duration of 0 counts as timed and ends at the next Update; -1 is the first value that
    // never runs out.
    _durational = duration > -1.0f;
    OnTrapActivate.Invoke();
    if (TrapToSpawn && SpawnAmount > 0) {
        // The duration clock is already running during the delay: 5 s with a delay of 2 s leaves
        // the traps 3 s. If the time runs out first, DeactivateTrap cancels the spawn.
        if (DelaySpawn > 0.0f) {
            Invoke("SpawnTrap", DelaySpawn);
        } else {
            SpawnTrap();
        }
    }
    _isActive = true;
}

void ControlableTrap::SpawnTrap() {
    eng::GameObject* trapTemplate = TrapToSpawn.get();
    if (!trapTemplate) return;
    WalkableFloor* floor = WalkableFloor::TryGetInstance();
    // Without a floor nothing is spawned, but the activation goes on and still ends by its
    // duration.
    if (!floor) {
        eng::Log::Warning("ControlableTrap '" + TrapName + "' on '" + gameObject().name +
                          "': the scene has no WalkableFloor, so there is no round area to spawn traps in. "
                          "Add one to the battle scene.");
        return;
    }
    const eng::Bounds area = floor->CurrentWalkableArea();
    const eng::Vector3 size = RoundPlacement::ShrunkenSize(area);
    for (int i = 0; i < SpawnAmount; ++i) {
        const eng::Vector3 at = PointTools::GetRandomPosInsideSquare(area.center, size);
        eng::GameObject* spawned = eng::Pool::Spawn(*trapTemplate, at, eng::Quaternion::identity());
        // Traps not recorded here outlive the activation, as DeactivateTrap reaches just those in
        // TrapList.
        if (!spawned || !DeactivateSpawnedOnFinish) continue;
        if (Trap* trap = spawned->GetComponent<Trap>()) TrapList.emplace_back(trap);
    }
}

void ControlableTrap::Update() {
    if (!_isActive || !_durational) return;
    _durationTimer += eng::Time::deltaTime();
    if (_durationTimer >= _duration) DeactivateTrap();
}

void ControlableTrap::DeactivateTrap() {
    // A spawn still waiting would leave traps behind that nothing takes away.
    CancelInvoke("SpawnTrap");
    OnTrapDeactivate.Invoke();
    for (auto it = TrapList.rbegin(); it != TrapList.rend(); ++it) {
        // A recorded trap may be gone by now, hence the test.
        if (Trap* trap = it->get()) trap->ForceDeactivate(true);
    }
    TrapList.clear();
    _isActive = false;
    // Switches off the whole object; ActivateTrap does not switch it on again, so that is left to
    // other code.
    gameObject().SetActive(false);
}

void ControlableTrap::Reflect(eng::TypeBuilder<ControlableTrap>& t) {
    t.Field("TrapName", &ControlableTrap::TrapName)
        .Field("TrapToSpawn", &ControlableTrap::TrapToSpawn)
        .Field("DeactivateSpawnedOnFinish", &ControlableTrap::DeactivateSpawnedOnFinish)
        .Field("SpawnAmount", &ControlableTrap::SpawnAmount)
        .Field("DelaySpawn", &ControlableTrap::DelaySpawn)
        .Field("OnTrapActivate", &ControlableTrap::OnTrapActivate)
        .Field("OnTrapDeactivate", &ControlableTrap::OnTrapDeactivate)
        .Method("ActivateTrap", &ControlableTrap::ActivateTrap)
        .Method("SpawnTrap", &ControlableTrap::SpawnTrap)
        .Method("DeactivateTrap", &ControlableTrap::DeactivateTrap);
}

ENG_REGISTER(ControlableTrap, eng::Behaviour)

}  // namespace game
