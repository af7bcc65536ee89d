/*
 * Places the object at Follow's position plus an offset in LateUpdate, so that movement done in
 * this frame's Update steps is already included.
 */
#include "game/stages/FollowTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void FollowTransform::ForceFollow() {
    if (!Follow) {
        if (!_warnedNoFollow) {
            _warnedNoFollow = true;
            eng::Log::Warning("FollowTransform on '" + gameObject().name +
                              "': Follow is not set or was destroyed; the object stays where it is.");
        }
        return;
    }
    // Finding a live Follow rearms the warning, so a later loss is logged again.
    _warnedNoFollow = false;
    // The offset is added as it is, so turning Follow does not swing the object around it.
    transform().SetPosition(Follow->position() + Position);
}

void FollowTransform::LateUpdate() { ForceFollow(); }

void FollowTransform::Reflect(eng::TypeBuilder<FollowTransform>& t) {
    t.Field("Follow", &FollowTransform::Follow).Field("Position", &FollowTransform::Position);
}

ENG_REGISTER(FollowTransform, eng::Behaviour)

}  // namespace game
