#pragma once
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
class Transform;
}

namespace game {

// The battle scene's holder of shared templates (hit effects, damage numbers, particles).
// Callers ask TryGetInstance first; the other templates come with what spawns them.
class GeneralObjectManager : public Singleton<GeneralObjectManager> {
public:
    eng::Ref<eng::GameObject> DamagePopupParticle;  // the damage number of every intake
    eng::Ref<eng::GameObject> PlayerHitParticle;    // hit effect of the knight's hits
    eng::Ref<eng::GameObject> EnemyHitParticle;     // hit effect of everybody else's
    eng::Ref<eng::GameObject> LineProjector;        // the pooled line of ground telegraphs
    eng::Ref<eng::GameObject> HealParticle;
    eng::Ref<eng::GameObject> ResistPopupParticle;
    eng::Ref<eng::GameObject> BarrierPopupParticle;
    eng::Ref<eng::GameObject> BarrierPrefab;
    eng::Ref<eng::GameObject> BarrierSatellitePrefab;
    std::vector<eng::Ref<eng::GameObject>> StatusEffectPrefab;  // each carries a StatusEffect

    // The heal particle from the pool at the followed object raised by yPos, played.
    void SpawnHealParticle(eng::Transform& follow, float yPos);
    // The first template of that type, or none. The index is built on the first call, so
    // templates added later are not seen.
    eng::GameObject* GetStatusPrefab(StatusEffectType type);

    static void Reflect(eng::TypeBuilder<GeneralObjectManager>& t);

private:
    std::map<StatusEffectType, int> _statusEffectIndexDict;
};

}  // namespace game
