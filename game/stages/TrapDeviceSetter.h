#pragma once
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/stages/TrapDevice.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Places one device set per listed round, in the list's order, and keeps active only the
// sets of the current round and its two neighbours. A set whose devices are all gone is
// removed for good at the next round change.
class TrapDeviceSetter : public eng::Behaviour {
public:
    int TrapId = 0;
    std::vector<int> TrapRoundIdList;         // filled at start
    std::vector<int> TrapAmountPerRoundList;  // the same order
    std::vector<eng::Ref<TrapDevice>> TrapDeviceSetList;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnChangeEnvironment(int roundId);
    // Marks round index's set for removal at the next round change.
    void RemoveActiveDevice(int index);

    // The set placed for a round, or null.
    TrapDevice* ActiveDevice(int roundId) const;

    static void Reflect(eng::TypeBuilder<TrapDeviceSetter>& t);

private:
    eng::Vector3 _relativePosToWalkArea{0.0f, 0.0f, 0.0f};
    int _usedIndex = 0;
    std::map<int, eng::Ref<TrapDevice>> _activeDeviceDict;
    // Every round emptied since the last round change; one slot would lose all but the last.
    std::vector<int> _toBeRemovedIndexList;
};

}  // namespace game
