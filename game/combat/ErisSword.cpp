#include "game/combat/ErisSword.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/ErisSwordSpawner.h"

namespace game {

void ErisSword::Initialize(ErisSwordSpawner* spawner, const CharacterStatus& ownerStatus, float skillVal) {
    _spawner = spawner;
    OwnerStatus = ownerStatus;
    SkillValue = skillVal;
}

void ErisSword::OnEnable() { _lifeTimer = 0.0f; }

void ErisSword::Update() {
    const float dt = eng::Time::deltaTime();
    // The authored speed is a step per frame at 60 frames a second; scaled by the frame's
    // time the flight is the same at any frame rate and holds while paused.
    transform().SetPosition(transform().position() + transform().up() * (MoveSpeed * kReferenceFrameRate * dt));
    _lifeTimer += dt;
    if (_lifeTimer >= Lifespan) eng::Pool::Despawn(&gameObject());
}

void ErisSword::OnTriggerEnter2D(eng::Collider2D& other) {
    ErisSwordSpawner* spawner = _spawner.get();
    if (!spawner || !HitCandidates::Contains(spawner->HitCandidateList, other)) return;
    if (auto* victim = other.gameObject().GetComponent<CharacterControllerBase>()) {
        victim->OnGetDamage(OwnerStatus, SkillValue, KnockbackForce, DamageArea::ForceDirection::SameAsCharacterFacing);
    }
}

void ErisSword::Reflect(eng::TypeBuilder<ErisSword>& t) {
    t.Field("OwnerStatus", &ErisSword::OwnerStatus)
        .Field("SkillValue", &ErisSword::SkillValue)
        .Field("KnockbackForce", &ErisSword::KnockbackForce)
        .Field("MoveSpeed", &ErisSword::MoveSpeed)
        .Field("Lifespan", &ErisSword::Lifespan);
}

ENG_REGISTER(ErisSword, eng::Behaviour)

}  // namespace game
