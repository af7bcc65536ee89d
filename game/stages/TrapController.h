#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/stages/ControlableTrap.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle scene's switchboard of traps that can be turned on by name for a while.
class TrapController : public Singleton<TrapController> {
public:
    std::vector<eng::Ref<ControlableTrap>> ControlableTrapList;

    // Registers each trap of the list once under its name and switches it off.
    void Awake() override;
    void Update() override;

    // A duration of -1 or less keeps the trap on until DeactivateTrap; unknown names are ignored.
    void ActivateTrap(const std::string& trapName, float duration);
    void DeactivateTrap(const std::string& trapName);

    ControlableTrap* Find(const std::string& trapName) const;

    static void Reflect(eng::TypeBuilder<TrapController>& t);

private:
    std::map<std::string, eng::Ref<ControlableTrap>> _trapDict;
};

}  // namespace game
