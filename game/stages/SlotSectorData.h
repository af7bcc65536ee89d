#pragma once

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A stage's override of one sector of the soul-essence reel.
struct SlotSectorData {
    int SectorId = 0;
    int TargetLayer = 0;
    int Probability = 0;

    static void Reflect(eng::TypeBuilder<SlotSectorData>& t);
};

}  // namespace game
