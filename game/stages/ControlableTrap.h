#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/stages/Trap.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Traps switched on by name for a while (through TrapController): spawns SpawnAmount
// copies of TrapToSpawn over the current round area and takes them away when it ends.
class ControlableTrap : public eng::Behaviour {
public:
    std::string TrapName;
    eng::Ref<eng::GameObject> TrapToSpawn;  // a template carrying a Trap
    bool DeactivateSpawnedOnFinish = true;
    int SpawnAmount = 5;
    float DelaySpawn = 0.0f;  // scaled seconds from switching on to spawning
    std::vector<eng::Ref<Trap>> TrapList;
    eng::EventList<> OnTrapActivate;
    eng::EventList<> OnTrapDeactivate;

    void Update() override;

    // -1 or less keeps it on until DeactivateTrap.
    void ActivateTrap(float duration);
    void SpawnTrap();
    void DeactivateTrap();

    bool IsActive() const { return _isActive; }

    static void Reflect(eng::TypeBuilder<ControlableTrap>& t);

private:
    float _durationTimer = 0.0f;
    bool _durational = true;
    float _duration = 0.0f;
    bool _isActive = false;
};

}  // namespace game
