#include "game/stages/GeneralObjectManager.h"

#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void GeneralObjectManager::SpawnHealParticle(eng::Transform& follow, float yPos) {
    if (!HealParticle) return;
    eng::GameObject* heal = eng::Pool::Spawn(*HealParticle, follow.position() + eng::Vector3(0.0f, yPos, 0.0f));
    if (!heal) return;
    if (auto* particle = heal->GetComponent<eng::ParticleSystem>()) particle->Play();
}

void GeneralObjectManager::Reflect(eng::TypeBuilder<GeneralObjectManager>& t) {
    t.Field("DamagePopupParticle", &GeneralObjectManager::DamagePopupParticle)
        .Field("PlayerHitParticle", &GeneralObjectManager::PlayerHitParticle)
        .Field("EnemyHitParticle", &GeneralObjectManager::EnemyHitParticle)
        .Field("LineProjector", &GeneralObjectManager::LineProjector)
        .Field("HealParticle", &GeneralObjectManager::HealParticle);
}

ENG_REGISTER(GeneralObjectManager, eng::Behaviour)

}  // namespace game
