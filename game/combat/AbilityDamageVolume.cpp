/*
 * Builds the child object through which an ability deals damage: a trigger collider, a kinematic
 * body and a DamageArea together under the ability. Build returns these parts in one value, with
 * either circle or box filled in by shape and collider pointing at whichever was made. Enable and
 * Disable switch that collider and do nothing without one.
 */
#include "game/combat/AbilityDamageVolume.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/Character.h"
#include "game/combat/Ability.h"

namespace game {

AbilityDamageVolume AbilityDamageVolume::Build(Ability& ability, MeleeDamageAreaShapes shape,
                                               const eng::Vector2& size, const eng::Vector2& offset) {
    AbilityDamageVolume v;
    eng::Transform& own = ability.transform();
    eng::GameObject* object = eng::GameObject::Create(ability.gameObject().name + "DamageArea");
    object->transform().SetPosition(own.position());
    object->transform().SetRotation(own.rotation());
    object->transform().SetParent(&own);
    v.object = object;
    if (shape == MeleeDamageAreaShapes::Circle) {
        auto* circle = object->AddComponent<eng::CircleCollider2D>();
        // The object carries the offset, so the circle turns with the ability.
        object->transform().SetPosition(own.position() + own.rotation() * eng::Vector3(offset.x, offset.y, 0.0f));
        // The size is a diameter here: an x of 3 gives radius 1.5, and y is ignored.
        circle->radius = size.x * 0.5f;
        v.circle = circle;
        v.collider = circle;
    } else {
        auto* box = object->AddComponent<eng::BoxCollider2D>();
        // The box holds the offset itself, so its object stays at the ability's position.
        box->offset = offset;
        box->size = size;
        v.box = box;
        v.collider = box;
    }
    v.collider->isTrigger = true;
    // Kinematic, so gravity and forces don't pull it away from the ability.
    object->AddComponent<eng::Rigidbody2D>()->bodyType = eng::RigidbodyType2D::Kinematic;
    v.area = object->AddComponent<DamageArea>();
    return v;
}

// Takes only the layer, strength and critical values; the remaining fields keep their defaults and
// say nothing about the owner.
CharacterStatus AbilityDamageVolume::OwnerStatsCopy(const Character& owner) {
    CharacterStatus copy;
    copy.CharacterLayer = owner.CurrentCharacterStatus.CharacterLayer;
    copy.Strength = owner.CurrentCharacterStatus.Strength;
    copy.CriticalRate = owner.CurrentCharacterStatus.CriticalRate;
    copy.CriticalMultiplier = owner.CurrentCharacterStatus.CriticalMultiplier;
    return copy;
}

void AbilityDamageVolume::Enable() {
    if (collider && !collider->enabled()) collider->SetEnabled(true);
}

void AbilityDamageVolume::Disable() {
    if (collider && collider->enabled()) collider->SetEnabled(false);
}

bool AbilityDamageVolume::enabled() const { return collider && collider->enabled(); }

}  // namespace game
