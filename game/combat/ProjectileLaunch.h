#pragma once
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "game/combat/ProjectileBase.h"
#include "game/combat/ProjectileData.h"

namespace game {

class Ability;

// What every shooting ability does to put one projectile into the world.
class ProjectileLaunch {
public:
    // The launch record taken at initialisation: the owner's attack stats as they are now.
    static ProjectileData Record(const Ability& ability);
    // Spawns the template at the ability, binds its volume to the ability, moves it to `at`,
    // hands it the box when given and launches it. Null when nothing could be spawned.
    // Spawned unrotated unless the template's own rotation is asked for.
    static ProjectileBase* Fire(Ability& ability, const eng::GameObject& bullet, const eng::Vector3& at,
                                const ProjectileData& record, ProjectileBase::ProjectDirection direction,
                                const eng::Bounds* effectArea = nullptr, bool templateRotation = false);
};

}  // namespace game
