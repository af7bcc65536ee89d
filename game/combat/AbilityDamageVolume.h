#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/characters/CharacterStatus.h"
#include "game/combat/DamageArea.h"
#include "game/combat/MeleeDamageAreaShapes.h"

namespace game {

class Ability;
class Character;

// The hit volume the melee, charge and line kinds build as a child of their own object:
// a trigger of the chosen shape on a kinematic body, with its DamageArea.
struct AbilityDamageVolume {
    eng::Ref<eng::GameObject> object;
    eng::Ref<eng::Collider2D> collider;
    eng::Ref<eng::CircleCollider2D> circle;
    eng::Ref<eng::BoxCollider2D> box;
    eng::Ref<DamageArea> area;

    // Named after the ability's object with "DamageArea" appended.
    static AbilityDamageVolume Build(Ability& ability, MeleeDamageAreaShapes shape, const eng::Vector2& size,
                                     const eng::Vector2& offset);
    // The attacker stats a volume keeps: layer, strength and criticals; the rest stays 0.
    static CharacterStatus OwnerStatsCopy(const Character& owner);

    bool exists() const { return static_cast<bool>(object); }
    void Enable();   // switches the collider on when it is off
    void Disable();  // switches it off when it is on
    bool enabled() const;
};

}  // namespace game
