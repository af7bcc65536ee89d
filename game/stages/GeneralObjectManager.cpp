#include "game/stages/GeneralObjectManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/StatusEffect.h"

namespace game {

void GeneralObjectManager::SpawnHealParticle(eng::Transform& follow, float yPos) {
    if (!HealParticle) return;
    eng::GameObject* heal = eng::Pool::Spawn(*HealParticle, follow.position() + eng::Vector3(0.0f, yPos, 0.0f));
    if (!heal) return;
    if (auto* particle = heal->GetComponent<eng::ParticleSystem>()) particle->Play();
}

eng::GameObject* GeneralObjectManager::GetStatusPrefab(StatusEffectType type) {
    if (_statusEffectIndexDict.empty()) {
        for (size_t i = 0; i < StatusEffectPrefab.size(); ++i) {
            eng::GameObject* prefab = StatusEffectPrefab[i].get();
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

void GeneralObjectManager::Reflect(eng::TypeBuilder<GeneralObjectManager>& t) {
    t.Field("DamagePopupParticle", &GeneralObjectManager::DamagePopupParticle)
        .Field("PlayerHitParticle", &GeneralObjectManager::PlayerHitParticle)
        .Field("EnemyHitParticle", &GeneralObjectManager::EnemyHitParticle)
        .Field("LineProjector", &GeneralObjectManager::LineProjector)
        .Field("HealParticle", &GeneralObjectManager::HealParticle)
        .Field("ResistPopupParticle", &GeneralObjectManager::ResistPopupParticle)
        .Field("BarrierPopupParticle", &GeneralObjectManager::BarrierPopupParticle)
        .Field("BarrierPrefab", &GeneralObjectManager::BarrierPrefab)
        .Field("BarrierSatellitePrefab", &GeneralObjectManager::BarrierSatellitePrefab)
        .Field("StatusEffectPrefab", &GeneralObjectManager::StatusEffectPrefab);
}

ENG_REGISTER(GeneralObjectManager, eng::Behaviour)

}  // namespace game
