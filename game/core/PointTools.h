#pragma once
#include "engine/core/Vector3.h"

namespace game {

// Points and rectangles given as a centre and a full size; z is ignored and results have z = 0.
// Draws come from the shared eng::Random stream, which is never reseeded here.
class PointTools {
public:
    // Edges count as inside.
    static bool WithinSquareArea(const eng::Vector3& point, const eng::Vector3& center, const eng::Vector3& size);
    static eng::Vector3 GetRandomPosInsideSquare(const eng::Vector3& center, const eng::Vector3& size);
    // valueCompare, distX, distY, seed and untilEdge are accepted for callers and not used.
    static eng::Vector3 GetRandomPosInsideSquare(const eng::Vector3& center, const eng::Vector3& size,
                                                 const eng::Vector3& valueCompare, float distX, float distY, int seed,
                                                 bool untilEdge);
    // A point of the area outside the excluded rectangle on x, on y or on both, chosen at random.
    static eng::Vector3 GetRandomPosInsideSquare(const eng::Vector3& center, const eng::Vector3& size,
                                                 const eng::Vector3& excludeAreaCenter,
                                                 const eng::Vector3& excludeAreaSize);
};

}  // namespace game
