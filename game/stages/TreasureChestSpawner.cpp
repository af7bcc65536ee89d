/*
 * Rolls once for each of the stage's treasure chests when it starts, and spawns the winners from
 * the pool at a random point of a randomly drawn round. It then deactivates its own object.
 */
#include "game/stages/TreasureChestSpawner.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/stages/InclusiveDraw.h"
#include "game/stages/LevelManager.h"
#include "game/stages/RoundArea.h"

namespace game {

void TreasureChestSpawner::Start() {
    LevelManager* level = LevelManager::TryGetInstance();
    const StageData* stage = level ? level->Stage.get() : nullptr;
    if (stage && stage->TreasureChestAmount > 0 && stage->TreasureChestChance > 0) {
        for (int i = 0; i < stage->TreasureChestAmount; ++i) {
            const int round = InclusiveDraw::Range(0, level->MaxRoundCount - 1);
            const int roll = eng::Random::Range(1, 100);
            // The chest passes when the roll is at most the chance: with a chance of 30, a roll of
            // 30 passes and 31 fails. A failed attempt is not redrawn, so fewer chests than
            // TreasureChestAmount may appear.
            if (stage->TreasureChestChance < roll || round >= RoundArea::FloorCount() || !TreasureChestPrefab) continue;
            if (auto at = RoundArea::RandomPoint(round)) {
                eng::Pool::Spawn(*TreasureChestPrefab, *at, eng::Quaternion::identity());
            }
        }
    }
    gameObject().SetActive(false);
}

void TreasureChestSpawner::Reflect(eng::TypeBuilder<TreasureChestSpawner>& t) {
    t.Field("TreasureChestPrefab", &TreasureChestSpawner::TreasureChestPrefab);
}

ENG_REGISTER(TreasureChestSpawner, eng::Behaviour)

}  // namespace game
