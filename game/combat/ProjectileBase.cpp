#include "game/combat/ProjectileBase.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

void ProjectileBase::Awake() {
    _damageAreaComponent = GetComponent<DamageArea>();
    _damageCollider = GetComponent<eng::Collider2D>();
    if (_damageCollider) _damageCollider->SetEnabled(false);
    _currentLifespan = Lifespan;
}

void ProjectileBase::OnDisable() {
    if (_damageCollider) _damageCollider->SetEnabled(false);
}

void ProjectileBase::LaunchProjectile(const ProjectileData& data, bool, const eng::Vector3&, bool, int targetMask,
                                      DamageArea::ForceDirection direction) {
    _data = data;
    ++_launchCount;
    if (Character* owner = data.Owner.get()) OwnerLayer = owner->CharacterStatusNormal.CharacterLayer;
    if (DamageArea* area = _damageAreaComponent.get()) {
        area->SetTarget(targetMask);
        area->SetForceDirection(direction);
    }
}

void ProjectileBase::Reflect(eng::TypeBuilder<ProjectileBase>& t) {
    t.Field("Lifespan", &ProjectileBase::Lifespan).Field("OwnerLayer", &ProjectileBase::OwnerLayer);
}

ENG_REGISTER(ProjectileBase, eng::Behaviour)

}  // namespace game
