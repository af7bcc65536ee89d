/*
 * Keeps an attack's hash and its in-use flag in step, and announces each start.
 */
#include "game/characters/AttackTracker.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void AttackTracker::SetAnimationHash(int hash) {
    _animationHash = hash;
    if (hash == 0) {
        InUse = false;
        return;
    }
    InUse = true;
    // Raised last, so a listener already reads the new hash and flag.
    OnAttackInUse.Raise(hash);
}

void AttackTracker::Reflect(eng::TypeBuilder<AttackTracker>& t) { t.Field("InUse", &AttackTracker::InUse); }

ENG_REGISTER(AttackTracker, eng::Behaviour)

}  // namespace game
