#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One set of trap devices, scattered over a round's area; tells when the last one is gone.
class TrapDevice : public eng::Behaviour {
public:
    static constexpr int kSeedBase = 4000;
    static constexpr float kSpacing = 70.0f;

    std::vector<eng::Ref<eng::GameObject>> DeviceList;
    eng::Event<> OnDeviceEmpty;

    // Places deviceAmount devices (at most the list's) in floor floorId's area and
    // disables the rest; with nothing to place the whole set is disabled.
    void SetPosition(int floorId, int deviceAmount);
    // Called by a device as it goes.
    void DecreaseActiveDevice();

    int ActiveDeviceAmount() const { return _activeDeviceAmount; }

    static void Reflect(eng::TypeBuilder<TrapDevice>& t);

private:
    int _activeDeviceAmount = 0;
};

}  // namespace game
