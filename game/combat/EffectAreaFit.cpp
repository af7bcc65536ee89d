/*
 * Places an effect box within the walkable bounds and looks up the colliders under it. Fit changes
 * the box in place, and Query reads the centre and size it left.
 */
#include "game/combat/EffectAreaFit.h"

#include <span>

#include "engine/physics/Physics2D.h"

namespace game {

void EffectAreaFit::Fit(eng::Bounds& box, const eng::Vector3& position, const eng::Bounds& walkable) {
    box.center = position;
    const eng::Vector3 w = walkable.size();
    // The size is cut first because the edges compared below follow from it.
    if (box.size().x > w.x) box.SetSize({w.x, box.size().y, 0.0f});
    if (box.size().y > w.y) box.SetSize({box.size().x, w.y, 0.0f});
    const eng::Vector3 mn = box.min(), mx = box.max();
    const eng::Vector3 wmn = walkable.min(), wmx = walkable.max();
    float ox = 0.0f;
    // A left edge at -3 against a walkable edge at -1 gives 2.5, which moves the edge to -0.5.
    if (mn.x < wmn.x) ox = wmn.x - mn.x + 0.5f;
    else if (mx.x > wmx.x) ox = wmx.x - mx.x - 0.5f;
    float oy = 0.0f;
    if (mn.y < wmn.y) oy = wmn.y - mn.y + 0.5f;
    else if (mx.y > wmx.y) oy = wmx.y - mx.y - 0.5f;
    if (ox != 0.0f || oy != 0.0f) box.center = position + eng::Vector3(ox, oy, 0.0f);
}

int EffectAreaFit::Query(const eng::Bounds& box, int layerMask, Slots& slots) {
    return eng::Physics2D::OverlapBox(eng::Vector2(box.center.x, box.center.y), eng::Vector2(box.size().x, box.size().y),
                                      0.0f, std::span<eng::Ref<eng::Collider2D>>(slots), layerMask);
}

}  // namespace game
