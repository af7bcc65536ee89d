/*
 * Layer, depth and list helpers without state of their own: the caller owns the list and passes it
 * in. Entries match by collider identity and may repeat, so RemoveOne takes out the first match
 * and RemoveAll every one.
 */
#include "game/combat/HitCandidates.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/DamageArea.h"

namespace game {

bool HitCandidates::InMask(int mask, const eng::Collider2D& collider) {
    const int layer = collider.gameObject().layer;
    // The range test comes first because shifting by a negative or too large count is undefined.
    // Layer 3 tests the bit of value 8.
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

float HitCandidates::RootY(eng::Collider2D& collider) { return DamageArea::RootOf(collider.gameObject()).position().y; }

bool HitCandidates::Contains(const List& list, const eng::Collider2D& collider) {
    return std::any_of(list.begin(), list.end(), [&](const eng::Ref<eng::Collider2D>& c) { return c.get() == &collider; });
}

void HitCandidates::RemoveOne(List& list, const eng::Collider2D& collider) {
    auto it = std::find_if(list.begin(), list.end(), [&](const eng::Ref<eng::Collider2D>& c) { return c.get() == &collider; });
    if (it != list.end()) list.erase(it);
}

void HitCandidates::RemoveAll(List& list, const eng::Collider2D& collider) {
    // Null references are swept out as well, since no later collider could match them.
    std::erase_if(list, [&](const eng::Ref<eng::Collider2D>& c) { return !c || c.get() == &collider; });
}

}  // namespace game
