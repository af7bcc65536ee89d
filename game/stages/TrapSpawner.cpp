/*
 * Fills the floors with pooled hazards. Start does it once for all listed rounds, using the
 * amounts collected per round, and does not react to round changes afterwards.
 * ActivateAtCurrentRound adds more on demand in the current walkable area, whatever the round list
 * says.
 */
#include "game/stages/TrapSpawner.h"

#include <algorithm>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/core/PointTools.h"
#include "game/stages/RoundPlacement.h"

namespace game {

void TrapSpawner::Start() {
    RoundPlacement::CollectTrapRounds(TrapId, TrapRoundIdList, &TrapAmountPerRoundList);
    if (TrapRoundIdList.empty()) {
        gameObject().SetActive(false);
        return;
    }
    eng::GameObject* hazard = ObjectToSpawnPrefab.get();
    if (!hazard) return;
    const int floors = RoundPlacement::FloorCount();
    for (int i = 0; i < floors; ++i) {
        auto listed = std::find(TrapRoundIdList.begin(), TrapRoundIdList.end(), i);
        if (listed == TrapRoundIdList.end()) continue;
        // The amounts run parallel to the round ids, so the position found in one list indexes the
        // other.
        const int amount = TrapAmountPerRoundList[static_cast<size_t>(listed - TrapRoundIdList.begin())];
        const Floor* floor = RoundPlacement::FloorAt(i);
        if (amount <= 0 || !floor) continue;
        const eng::Vector3 centre = floor->WalkableArea.center;
        const eng::Vector3 size = RoundPlacement::ShrunkenSize(floor->WalkableArea);
        eng::Vector3 at = PointTools::GetRandomPosInsideSquare(centre, size);
        eng::Pool::Spawn(*hazard, at, eng::Quaternion::identity());
        // One hazard is already down, so an amount of 4 leaves three turns of this loop, and an
        // amount of 1 none.
        for (int j = 0; j < amount - 1; ++j) {
            // Each point is chosen with the one before it and the spacing passed in, so at must be
            // carried from turn to turn. The seed shifts with hazard, floor and trap: j = 1 on
            // floor 2 with TrapId 7 gives 10.
            at = PointTools::GetRandomPosInsideSquare(centre, size, at, kSpacing, kSpacing, j + i + TrapId, false);
            eng::Pool::Spawn(*hazard, at, eng::Quaternion::identity());
        }
    }
}

void TrapSpawner::ActivateAtCurrentRound(int amount) {
    eng::GameObject* hazard = ObjectToSpawnPrefab.get();
    if (!hazard) return;
    // Read on each call, so the hazards land in the area that is current at that moment.
    const eng::Bounds area = WalkableFloor::AreaOrZero();
    const eng::Vector3 size = RoundPlacement::ShrunkenSize(area);
    // These points are drawn independently, without the spacing used in Start, so hazards may land
    // close together. An amount of 0 or less spawns nothing.
    for (int k = 0; k < amount; ++k) {
        eng::Pool::Spawn(*hazard, PointTools::GetRandomPosInsideSquare(area.center, size), eng::Quaternion::identity());
    }
}

void TrapSpawner::Reflect(eng::TypeBuilder<TrapSpawner>& t) {
    t.Field("TrapId", &TrapSpawner::TrapId)
        .Field("ObjectToSpawnPrefab", &TrapSpawner::ObjectToSpawnPrefab)
        .Method("ActivateAtCurrentRound", &TrapSpawner::ActivateAtCurrentRound);
}

ENG_REGISTER(TrapSpawner, eng::Behaviour)

}  // namespace game
