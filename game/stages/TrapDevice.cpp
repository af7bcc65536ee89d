/*
 * Scatters a set's devices at random points of one floor's walkable area and counts them. Each
 * device that goes lowers the count through DecreaseActiveDevice, and reaching zero raises
 * OnDeviceEmpty for whoever placed the set.
 */
#include "game/stages/TrapDevice.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Floor.h"
#include "game/core/PointTools.h"
#include "game/stages/RoundPlacement.h"

namespace game {

void TrapDevice::SetPosition(int floorId, int deviceAmount) {
    const Floor* floor = RoundPlacement::FloorAt(floorId);
    if (DeviceList.empty() || !floor || deviceAmount <= 0) {
        gameObject().SetActive(false);
        return;
    }
    const eng::Vector3 centre = floor->WalkableArea.center;
    const eng::Vector3 size = RoundPlacement::ShrunkenSize(floor->WalkableArea);
    eng::Vector3 at = PointTools::GetRandomPosInsideSquare(centre, size);
    const auto place = [this](size_t k, const eng::Vector3& point) {
        if (eng::GameObject* device = DeviceList[k].get()) {
            device->transform().SetPosition(point);
            device->SetActive(true);
        }
        _activeDeviceAmount += 1;
    };
    // The first device has no earlier point to keep away from, so it is placed outside the loop.
    place(0, at);
    const int count = static_cast<int>(DeviceList.size());
    for (int k = 1; k < count && k < deviceAmount; ++k) {
        // Each call passes the previous point with the spacing and a seed that differs per device:
        // 4001 for k = 1, 4002 for k = 2.
        at = PointTools::GetRandomPosInsideSquare(centre, size, at, kSpacing, kSpacing, k + kSeedBase, false);
        place(static_cast<size_t>(k), at);
    }
    // With five devices in the list and three asked for, indices 3 and 4 are disabled.
    for (int k = _activeDeviceAmount; k < count; ++k) {
        if (eng::GameObject* device = DeviceList[static_cast<size_t>(k)].get()) device->SetActive(false);
    }
}

void TrapDevice::DecreaseActiveDevice() {
    _activeDeviceAmount -= 1;
    if (_activeDeviceAmount > 0) return;
    // The count never stays below zero, but a further call would raise the event again, so
    // listeners must bear repeats.
    _activeDeviceAmount = 0;
    OnDeviceEmpty.Raise();
}

void TrapDevice::Reflect(eng::TypeBuilder<TrapDevice>& t) {
    t.Field("DeviceList", &TrapDevice::DeviceList).Method("DecreaseActiveDevice", &TrapDevice::DecreaseActiveDevice);
}

ENG_REGISTER(TrapDevice, eng::Behaviour)

}  // namespace game
