/*
 * Hands out the battle's shared templates and spawns the sparkles that ride along with a moving
 * object. The heal and pickup calls both end in one helper, which takes an instance from the pool,
 * places it, binds its follower to the target and plays its particles. Status templates are found
 * through an index from effect type to list position, filled on demand and kept for later calls,
 * while bombs are chosen by a plain switch. Incomplete templates are reported in the log and the
 * call carries on with what is left.
 */
#include "game/stages/GeneralObjectManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/StatusEffect.h"
#include "game/stages/FollowTransform.h"

namespace game {

void GeneralObjectManager::SpawnHealParticle(eng::Transform& follow, float yPos) {
    SpawnFollowingSparkle(HealParticle, "HealParticle", follow, yPos);
}

void GeneralObjectManager::SpawnPickupParticle(eng::Transform& follow, float yPos) {
    SpawnFollowingSparkle(PickupParticle, "PickupParticle", follow, yPos);
}

// Shared body of the heal and pickup sparkles. The caller passes the template together with its
// field name, so that a warning can say which slot in the scene is wrong. The steps are ordered:
// spawn, place, bind the follower, then play, so the particles start at their final position.
void GeneralObjectManager::SpawnFollowingSparkle(const eng::Ref<eng::GameObject>& sparkle, const char* fieldName,
                                                 eng::Transform& follow, float yPos) {
    if (!sparkle) {
        eng::Log::Warning(std::string("GeneralObjectManager on '") + gameObject().name + "': " + fieldName +
                          " is not set; no sparkle is spawned. Assign the template in the scene.");
        return;
    }
    // yPos counts downwards, so its sign is flipped: with yPos 1.5 and a target at height 3, the
    // sparkle appears at height 1.5.
    const eng::Vector3 offset(0.0f, -yPos, 0.0f);
    eng::GameObject* spawned = eng::Pool::Spawn(*sparkle, follow.position() + offset);
    // Stored before the null test, so a failed spawn also empties LastSpawned. A template that is
    // not set returns earlier and leaves the previous value in place.
    _tempSpawn = spawned;
    if (!spawned) return;
    spawned->transform().SetPosition(follow.position() + offset);
    if (auto* follower = spawned->GetComponent<FollowTransform>()) {
        // An instance from the pool may have served another target before, so the target and the
        // offset are both written on each spawn, ahead of ForceFollow.
        follower->Follow = &follow;
        follower->Position = offset;
        follower->ForceFollow();
    } else {
        eng::Log::Warning(std::string("GeneralObjectManager: the ") + fieldName + " template '" + sparkle->name +
                          "' has no FollowTransform; the sparkle stays where it was spawned.");
    }
    if (auto* particle = spawned->GetComponent<eng::ParticleSystem>()) {
        particle->Play();
    } else {
        eng::Log::Warning(std::string("GeneralObjectManager: the ") + fieldName + " template '" + sparkle->name +
                          "' has no ParticleSystem; nothing is played.");
    }
}

// Looks the type up in the index, filling it first while it is empty. The index holds positions in
// StatusEffectPrefab rather than pointers, so entries must not be removed or reordered once it is
// filled. When no entry was usable the index stays empty, and the next call scans the list and
// warns again.
eng::GameObject* GeneralObjectManager::GetStatusPrefab(StatusEffectType type) {
    if (_statusEffectIndexDict.empty()) {
        for (size_t i = 0; i < StatusEffectPrefab.size(); ++i) {
            eng::GameObject* prefab = StatusEffectPrefab[i].get();
            // An empty slot and a template without the component end up the same here: a null
            // effect, a warning and no index entry. For a list of A, empty, A, B the index becomes
            // A to 0 and B to 3.
            StatusEffect* effect = prefab ? prefab->GetComponent<StatusEffect>() : nullptr;
            if (!effect) {
                eng::Log::Warning("GeneralObjectManager: StatusEffectPrefab entry " + std::to_string(i) +
                                  " has no StatusEffect and is left out. Give the template a StatusEffect.");
                continue;
            }
            _statusEffectIndexDict.try_emplace(effect->StatusType, static_cast<int>(i));  // the first one wins
        }
    }
    auto it = _statusEffectIndexDict.find(type);
    if (it == _statusEffectIndexDict.end()) return nullptr;
    return StatusEffectPrefab[static_cast<size_t>(it->second)].get();
}

eng::GameObject* GeneralObjectManager::GetBombPrefab(BombType type) const {
    switch (type) {
        case BombType::Ice:
            return IceBombPrefab.get();
        case BombType::Poison:
            return PoisonBombPrefab.get();
        default:
            return BombPrefab.get();
    }
}

void GeneralObjectManager::Reflect(eng::TypeBuilder<GeneralObjectManager>& t) {
    t.Field("DamagePopupParticle", &GeneralObjectManager::DamagePopupParticle)
        .Field("SpawnParticle", &GeneralObjectManager::SpawnParticle)
        .Field("KilledParticle", &GeneralObjectManager::KilledParticle)
        .Field("PickableDropItem", &GeneralObjectManager::PickableDropItem)
        .Field("PickableHPDrop", &GeneralObjectManager::PickableHPDrop)
        .Field("PickableFlowerDrop", &GeneralObjectManager::PickableFlowerDrop)
        .Field("HealParticle", &GeneralObjectManager::HealParticle)
        .Field("PickupParticle", &GeneralObjectManager::PickupParticle)
        .Field("StatusIconHolder", &GeneralObjectManager::StatusIconHolder)
        .Field("ResistPopupParticle", &GeneralObjectManager::ResistPopupParticle)
        .Field("BarrierPopupParticle", &GeneralObjectManager::BarrierPopupParticle)
        .Field("FamiliarGetParticle", &GeneralObjectManager::FamiliarGetParticle)
        .Field("FamiliarFleeParticle", &GeneralObjectManager::FamiliarFleeParticle)
        .Field("EnemyNamePrefab", &GeneralObjectManager::EnemyNamePrefab)
        .Field("PlayerHitParticle", &GeneralObjectManager::PlayerHitParticle)
        .Field("EnemyHitParticle", &GeneralObjectManager::EnemyHitParticle)
        .Field("LineProjector", &GeneralObjectManager::LineProjector)
        .Field("BombPrefab", &GeneralObjectManager::BombPrefab)
        .Field("IceBombPrefab", &GeneralObjectManager::IceBombPrefab)
        .Field("PoisonBombPrefab", &GeneralObjectManager::PoisonBombPrefab)
        .Field("BarrierPrefab", &GeneralObjectManager::BarrierPrefab)
        .Field("BarrierSatellitePrefab", &GeneralObjectManager::BarrierSatellitePrefab)
        .Field("StatusEffectPrefab", &GeneralObjectManager::StatusEffectPrefab);
}

ENG_REGISTER(GeneralObjectManager, eng::Behaviour)

}  // namespace game
