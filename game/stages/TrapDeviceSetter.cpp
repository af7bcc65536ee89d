/*
 * Hands out the authored device sets to the floors that have traps, then shows or hides them as
 * rounds change. Start does the placing and fills _activeDeviceDict, keyed by round. A set that
 * runs empty reports through RemoveActiveDevice, which only notes its round; the next
 * OnChangeEnvironment disables that set and drops it from the map before it decides which of the
 * others to show.
 */
#include "game/stages/TrapDeviceSetter.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/stages/LevelManager.h"
#include "game/stages/RoundPlacement.h"

namespace game {

void TrapDeviceSetter::OnEnable() {
    if (LevelManager* level = LevelManager::TryGetInstance()) {
        level->OnChangeRound.Add(this, &TrapDeviceSetter::OnChangeEnvironment);
    }
}

void TrapDeviceSetter::OnDisable() {
    if (LevelManager* level = LevelManager::TryGetInstance()) {
        level->OnChangeRound.Remove(this, &TrapDeviceSetter::OnChangeEnvironment);
    }
}

void TrapDeviceSetter::Start() {
    // Fills both lists in parallel: the amount at an index belongs to the round at the same index.
    RoundPlacement::CollectTrapRounds(TrapId, TrapRoundIdList, &TrapAmountPerRoundList);
    if (TrapRoundIdList.empty()) {
        gameObject().SetActive(false);
        return;
    }
    if (WalkableFloor* floor = WalkableFloor::TryGetInstance()) {
        // Taken from the setter's own position, then applied to every set, so each stands in its
        // floor's area as the setter stands in the current one.
        _relativePosToWalkArea = transform().position() - floor->CurrentWalkableArea().center;
    }
    _activeDeviceDict.clear();
    const int floors = RoundPlacement::FloorCount();
    const int sets = static_cast<int>(TrapDeviceSetList.size());
    // Sets are handed out in floor order, not in the order of the round list: with rounds 5 and 2
    // listed, floor 2 gets the first set.
    for (int i = 0; i < floors; ++i) {
        auto listed = std::find(TrapRoundIdList.begin(), TrapRoundIdList.end(), i);
        if (listed == TrapRoundIdList.end()) continue;
        const int amount = TrapAmountPerRoundList[static_cast<size_t>(listed - TrapRoundIdList.begin())];
        // A round without devices uses up no set.
        if (amount <= 0) continue;
        if (_usedIndex >= sets) break;
        TrapDevice* set = TrapDeviceSetList[static_cast<size_t>(_usedIndex)].get();
        const Floor* floor = RoundPlacement::FloorAt(i);
        if (set && floor) {
            // The set is moved before its devices are scattered; the other way round, devices
            // parented under it would be carried off their chosen points.
            set->transform().SetPosition(floor->WalkableArea.center + _relativePosToWalkArea);
            set->gameObject().SetActive(true);
            set->SetPosition(i, amount);
            if (!_activeDeviceDict.contains(i)) {
                // The handler is held by the set's event, so it keeps a Ref to the setter in case
                // the setter is destroyed first.
                eng::Ref<TrapDeviceSetter> self(this);
                set->OnDeviceEmpty.Add(*this, [self, i] {
                    if (TrapDeviceSetter* setter = self.get()) setter->RemoveActiveDevice(i);
                });
                _activeDeviceDict[i] = set;
            }
        }
        // Counts the slot as used even when its set or the floor was null, so the next round takes
        // the next slot.
        _usedIndex += 1;
    }
    // Sets left over after the last listed floor stay off.
    for (int k = _usedIndex; k < sets; ++k) {
        if (TrapDevice* spare = TrapDeviceSetList[static_cast<size_t>(k)].get()) spare->gameObject().SetActive(false);
    }
    // Enabling every placed set above was only for placing; this call cuts them down to the
    // current round and its neighbours.
    if (LevelManager* level = LevelManager::TryGetInstance()) OnChangeEnvironment(level->CurrentActiveRoundId);
}

void TrapDeviceSetter::RemoveActiveDevice(int index) {
    // A set may report empty more than once, but its round is noted a single time.
    if (std::find(_toBeRemovedIndexList.begin(), _toBeRemovedIndexList.end(), index) == _toBeRemovedIndexList.end()) {
        _toBeRemovedIndexList.push_back(index);
    }
}

void TrapDeviceSetter::OnChangeEnvironment(int roundId) {
    // Removal comes first, so the loop below no longer finds an emptied set and cannot switch it
    // back on.
    for (int round : _toBeRemovedIndexList) {
        auto it = _activeDeviceDict.find(round);
        if (it == _activeDeviceDict.end()) continue;
        if (TrapDevice* set = it->second.get()) set->gameObject().SetActive(false);
        _activeDeviceDict.erase(it);
    }
    _toBeRemovedIndexList.clear();
    for (int round : TrapRoundIdList) {
        auto it = _activeDeviceDict.find(round);
        if (it == _activeDeviceDict.end() || !it->second) continue;
        // In round 3 the sets of rounds 2, 3 and 4 are on, and that of round 5 is off.
        it->second->gameObject().SetActive(std::abs(round - roundId) <= 1);
    }
}

TrapDevice* TrapDeviceSetter::ActiveDevice(int roundId) const {
    auto it = _activeDeviceDict.find(roundId);
    return it == _activeDeviceDict.end() ? nullptr : it->second.get();
}

void TrapDeviceSetter::Reflect(eng::TypeBuilder<TrapDeviceSetter>& t) {
    t.Field("TrapId", &TrapDeviceSetter::TrapId)
        .Field("TrapDeviceSetList", &TrapDeviceSetter::TrapDeviceSetList)
        .Method("OnChangeEnvironment", &TrapDeviceSetter::OnChangeEnvironment)
        .Method("RemoveActiveDevice", &TrapDeviceSetter::RemoveActiveDevice);
}

ENG_REGISTER(TrapDeviceSetter, eng::Behaviour)

}  // namespace game
