#pragma once

namespace game {

// A random value of [min, max] that avoids [excludeMin, excludeMax] where it can.
// Integer draws exclude their upper bound, float draws include both ends.
class RandomValue {
public:
    static int Range(int min, int max, int excludeMin, int excludeMax);
    static float Range(float min, float max, float excludeMin, float excludeMax);
};

}  // namespace game
