#pragma once
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/BombType.h"
#include "game/core/Singleton.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
class Transform;
}

namespace game {

// The battle scene's holder of the small shared templates (damage numbers, sparks, drops,
// bombs, status effects...). Users take a template from here and spawn it through the pool;
// they ask TryGetInstance first.
class GeneralObjectManager : public Singleton<GeneralObjectManager> {
public:
    eng::Ref<eng::GameObject> DamagePopupParticle;
    eng::Ref<eng::GameObject> SpawnParticle;
    eng::Ref<eng::GameObject> KilledParticle;
    eng::Ref<eng::GameObject> PickableDropItem;
    eng::Ref<eng::GameObject> PickableHPDrop;
    eng::Ref<eng::GameObject> PickableFlowerDrop;
    eng::Ref<eng::GameObject> HealParticle;    // carries a particle system and a FollowTransform
    eng::Ref<eng::GameObject> PickupParticle;  // the same
    eng::Ref<eng::GameObject> StatusIconHolder;
    eng::Ref<eng::GameObject> ResistPopupParticle;
    eng::Ref<eng::GameObject> BarrierPopupParticle;
    eng::Ref<eng::GameObject> FamiliarGetParticle;
    eng::Ref<eng::GameObject> FamiliarFleeParticle;
    eng::Ref<eng::GameObject> EnemyNamePrefab;
    eng::Ref<eng::GameObject> PlayerHitParticle;  // where the knight's hits land
    eng::Ref<eng::GameObject> EnemyHitParticle;   // where everybody else's land
    eng::Ref<eng::GameObject> LineProjector;
    eng::Ref<eng::GameObject> BombPrefab;
    eng::Ref<eng::GameObject> IceBombPrefab;
    eng::Ref<eng::GameObject> PoisonBombPrefab;
    eng::Ref<eng::GameObject> BarrierPrefab;
    eng::Ref<eng::GameObject> BarrierSatellitePrefab;
    std::vector<eng::Ref<eng::GameObject>> StatusEffectPrefab;  // each carries a StatusEffect

    // A sparkle from the pool yPos below the followed position that rides along with it.
    // An empty template spawns nothing.
    void SpawnHealParticle(eng::Transform& follow, float yPos);
    void SpawnPickupParticle(eng::Transform& follow, float yPos);
    // The first template of that type, or none. The index is built on the first call, so
    // templates added later are not seen.
    eng::GameObject* GetStatusPrefab(StatusEffectType type);
    // Ice and Poison have their own bomb; every other kind takes the normal one.
    eng::GameObject* GetBombPrefab(BombType type) const;

    // The sparkle spawned last.
    eng::GameObject* LastSpawned() const { return _tempSpawn.get(); }

    static void Reflect(eng::TypeBuilder<GeneralObjectManager>& t);

private:
    void SpawnFollowingSparkle(const eng::Ref<eng::GameObject>& sparkle, const char* fieldName,
                               eng::Transform& follow, float yPos);

    std::map<StatusEffectType, int> _statusEffectIndexDict;
    eng::Ref<eng::GameObject> _tempSpawn;
};

}  // namespace game
