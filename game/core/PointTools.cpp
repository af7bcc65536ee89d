/*
 * Tests and draws points in axis-aligned rectangles, halving the full size around the centre to
 * get the edges. Plain draws go straight to eng::Random, while draws with an excluded rectangle
 * handle each axis through RandomValue::Range. Both use the same stream, so the number and order
 * of draws affect later results.
 */
#include "game/core/PointTools.h"

#include "engine/core/Random.h"
#include "game/core/RandomValue.h"

namespace game {

bool PointTools::WithinSquareArea(const eng::Vector3& point, const eng::Vector3& center, const eng::Vector3& size) {
    return center.x - size.x / 2.0f <= point.x && point.x <= center.x + size.x / 2.0f &&
           center.y - size.y / 2.0f <= point.y && point.y <= center.y + size.y / 2.0f;
}

// A centre of 2 with a size of 4 gives 0 to 4 on that axis.
eng::Vector3 PointTools::GetRandomPosInsideSquare(const eng::Vector3& center, const eng::Vector3& size) {
    const float x = eng::Random::Range(center.x - size.x / 2.0f, center.x + size.x / 2.0f);
    const float y = eng::Random::Range(center.y - size.y / 2.0f, center.y + size.y / 2.0f);
    return {x, y, 0.0f};
}

eng::Vector3 PointTools::GetRandomPosInsideSquare(const eng::Vector3& center, const eng::Vector3& size,
                                                  const eng::Vector3& /*valueCompare*/, float /*distX*/,
                                                  float /*distY*/, int /*seed*/, bool /*untilEdge*/) {
    return GetRandomPosInsideSquare(center, size);
}

eng::Vector3 PointTools::GetRandomPosInsideSquare(const eng::Vector3& center, const eng::Vector3& size,
                                                  const eng::Vector3& excludeAreaCenter,
                                                  const eng::Vector3& excludeAreaSize) {
    // Runs only when called, so an axis that is not chosen takes no numbers from the stream. If
    // the exclusion covers the whole axis, the draw falls back to the full range.
    auto drawX = [&] {
        return RandomValue::Range(center.x - size.x / 2.0f, center.x + size.x / 2.0f,
                                  excludeAreaCenter.x - excludeAreaSize.x / 2.0f,
                                  excludeAreaCenter.x + excludeAreaSize.x / 2.0f);
    };
    auto drawY = [&] {
        return RandomValue::Range(center.y - size.y / 2.0f, center.y + size.y / 2.0f,
                                  excludeAreaCenter.y - excludeAreaSize.y / 2.0f,
                                  excludeAreaCenter.y + excludeAreaSize.y / 2.0f);
    };
    // 0: y only, 1: x only, 2: both; every choice can come up.
    const int k = eng::Random::Range(0, 2 + 1);
    // An axis that is not drawn stays at the centre: for k = 1, an area of size 10 around 0 with
    // an exclusion of size 4 gives x in -5 to -2 or 2 to 5, and y = 0.
    float x = center.x;
    float y = center.y;
    if (k == 1) {
        x = drawX();
    } else if (k == 0) {
        y = drawY();
    } else {
        x = drawX();
        y = drawY();
    }
    return {x, y, 0.0f};
}

}  // namespace game
