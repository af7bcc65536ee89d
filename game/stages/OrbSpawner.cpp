/*
 * Gives each of six elements the same number of tries in Start, where every hit lowers that
 * element's chance and moves its next orb to a later round, so orbs thin out and spread over the
 * stage. The object is switched off afterwards, even when there is no stage to read.
 */
#include "game/stages/OrbSpawner.h"

#include <array>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/stages/InclusiveDraw.h"
#include "game/stages/LevelManager.h"
#include "game/stages/RoundArea.h"

namespace game {

void OrbSpawner::Start() {
    LevelManager* level = LevelManager::TryGetInstance();
    const StageData* stage = level ? level->Stage.get() : nullptr;
    const int n = stage ? stage->MaxOrbPerElementSpawned : 0;
    if (n > 0) {
        // A copy, because the chances fall during the draw and the stage data must stay unchanged.
        // Its order must match the templates below.
        std::array<int, 6> chances = {stage->WindOrbChance, stage->EarthOrbChance, stage->FireOrbChance,
                                      stage->IceOrbChance,  stage->LightOrbChance, stage->DarkOrbChance};
        const std::array<const eng::Ref<eng::GameObject>*, 6> templates = {
            &WindOrbPrefab, &EarthOrbPrefab, &FireOrbPrefab, &IceOrbPrefab, &LightOrbPrefab, &DarkOrbPrefab};
        for (size_t e = 0; e < chances.size(); ++e) {
            int floor = InclusiveDraw::Range(0, 3);
            for (int i = 0; i < n; ++i) {
                const int roll = eng::Random::Range(1, 100);
                // The roll is at least 1, so a chance of 0 never spawns. The round index never
                // goes down, so once past the last floor the remaining tries do nothing.
                if (roll > chances[e] || floor >= RoundArea::FloorCount()) continue;
                if (*templates[e]) {
                    if (auto at = RoundArea::RandomPoint(floor)) {
                        eng::Pool::Spawn(**templates[e], *at, eng::Quaternion::identity());
                    }
                }
                // Also runs when the template or the point was missing. A hit in round 2 at chance
                // 40 leaves 30 and moves on to round 3, 4 or 5.
                const int step = InclusiveDraw::Range(1, 3);
                chances[e] = eng::Mathf::Clamp(chances[e] - 10, 0, 100);
                floor += step;
            }
        }
    }
    gameObject().SetActive(false);
}

void OrbSpawner::Reflect(eng::TypeBuilder<OrbSpawner>& t) {
    t.Field("WindOrbPrefab", &OrbSpawner::WindOrbPrefab)
        .Field("EarthOrbPrefab", &OrbSpawner::EarthOrbPrefab)
        .Field("FireOrbPrefab", &OrbSpawner::FireOrbPrefab)
        .Field("IceOrbPrefab", &OrbSpawner::IceOrbPrefab)
        .Field("LightOrbPrefab", &OrbSpawner::LightOrbPrefab)
        .Field("DarkOrbPrefab", &OrbSpawner::DarkOrbPrefab);
}

ENG_REGISTER(OrbSpawner, eng::Behaviour)

}  // namespace game
