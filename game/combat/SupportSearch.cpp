/*
 * Finds the fighters a supporting ability can reach, either from the registry by layer or from
 * colliders in a box, and picks the one worst off. For the box, Query writes the caller's slots
 * and its result is the count ActiveHits needs, so that leftovers of earlier queries are not read.
 * The class holds no state.
 */
#include "game/combat/SupportSearch.h"

#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Physics2D.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"

namespace game {

int SupportSearch::Query(const eng::Bounds& box, int layerMask, Slots& slots) {
    return eng::Physics2D::OverlapBox(eng::Vector2(box.center.x, box.center.y), eng::Vector2(box.size().x, box.size().y),
                                      0.0f, std::span<eng::Ref<eng::Collider2D>>(slots), layerMask);
}

bool SupportSearch::OnLayers(const Character& character, int layerMask) {
    const int layer = character.CharacterStatusNormal.CharacterLayer;
    // A shift by a negative amount or by more than 31 is undefined for an int, so such a layer
    // matches no mask. Layer 3 tests bit value 8.
    if (layer < 0 || layer > 31) return false;
    return (layerMask & (1 << layer)) != 0;
}

std::vector<Character*> SupportSearch::OthersOnLayers(const Character* owner, int layerMask) {
    std::vector<Character*> found;
    CharacterManager* registry = CharacterManager::TryGetInstance();
    if (!registry) return found;
    for (const auto& entry : registry->ActiveCharacterList) {
        Character* c = entry.get();
        if (c && c != owner && OnLayers(*c, layerMask)) found.push_back(c);
    }
    return found;
}

std::vector<Character*> SupportSearch::ActiveHits(Slots& slots, int count) {
    std::vector<Character*> found;
    for (int i = 0; i < count && i < kSlotCount; ++i) {
        eng::Collider2D* collider = slots[static_cast<size_t>(i)].get();
        if (!collider) continue;
        Character* c = collider->gameObject().GetComponent<Character>();
        // A hit without a Character is passed over but keeps its slot.
        if (!c) continue;
        if (collider->gameObject().activeInHierarchy()) found.push_back(c);
        else slots[static_cast<size_t>(i)] = nullptr;
    }
    return found;
}

Character* SupportSearch::LowestHealthRatio(const std::vector<Character*>& candidates) {
    Character* chosen = nullptr;
    float best = 0.0f;
    for (Character* c : candidates) {
        const int max = c->CurrentCharacterStatus.MaxHealth;
        if (max <= 0) continue;  // no ratio to compare
        // The casts keep the fraction that integer division would drop: 30 of 100 gives 0.3 and
        // wins over 20 of 50 with 0.4.
        const float ratio = static_cast<float>(c->CurrentHealth) / static_cast<float>(max);
        if (!chosen || ratio < best) {
            chosen = c;
            best = ratio;
        }
    }
    return chosen;
}

}  // namespace game
