/*
 * Keeps the foot and its parent root a fixed offset apart while physics moves the foot. Contact
 * callbacks pull the root after the foot and read the side flags from the resulting shift; leaving
 * an obstacle puts the foot back under the root instead. FixedUpdate then clamps the foot to the
 * floor and places both. Awake has to run first, because every placement uses the offset it
 * stores.
 */
#include "game/characters/FootCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/WalkableFloor.h"

namespace game {

void FootCollider::Awake() {
    if (eng::Transform* root = transform().parent()) _diffToParent = root->position() - transform().position();
    _footBody = GetComponent<eng::Rigidbody2D>();
}

void FootCollider::Start() {
    eng::Transform* root = transform().parent();
    if (!root) return;
    if (auto* controller = root->gameObject().GetComponentInChildren<CharacterControllerBase>()) {
        // Without a controller the size stays zero, and the clamp in FixedUpdate works with that.
        _colliderSize = controller->ColliderSize();
    }
}

void FootCollider::FixedUpdate() {
    const bool moving = _footBody && (_footBody->velocity.x != 0.0f || _footBody->velocity.y != 0.0f);
    // Nothing to correct while the foot is at rest and touches no obstacle; a contact keeps the
    // correction running even at zero velocity.
    if (_collideList.empty() && !moving) return;
    eng::Vector3 p = transform().position();
    if (WalkableFloor* floor = WalkableFloor::TryGetInstance()) {
        p = ClampToWalkableArea(p, floor->CurrentWalkableArea(), _colliderSize);
    }
    // Root first: moving a parent carries its child along, so the foot is set to p afterwards.
    if (eng::Transform* root = transform().parent()) root->SetPosition(_diffToParent + p);
    transform().SetPosition(p);
}

bool FootCollider::IsObstacle(const eng::Collision2D& collision) {
    const eng::GameObject* other = collision.gameObject();
    return other && (other->CompareTag("Obstacle") || other->CompareTag("Breakable"));
}

eng::Vector3 FootCollider::FollowFoot() {
    eng::Transform* root = transform().parent();
    if (!root) return {};
    const eng::Vector3 before = root->position();
    // The physics step may have pushed the foot out of the obstacle.
    root->SetPosition(_diffToParent + transform().position());
    return (before - root->position()).normalized();
}

// x is the way the root was pushed, reversed: shoved from 5.0 to 4.8 it gives a positive x, so the
// obstacle is on the right. An x of 0 keeps both flags as they were.
void FootCollider::SetSidesFrom(float x) {
    if (x > 0.0f) {
        ObstacleRight = true;
        ObstacleLeft = false;
    } else if (x < 0.0f) {
        ObstacleLeft = true;
        ObstacleRight = false;
    }
}

void FootCollider::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (!IsObstacle(collision)) return;
    const eng::Vector3 d = FollowFoot();
    if (d.y > 0.0f) {
        ObstacleTop = true;
        ObstacleBottom = false;
    } else if (d.y < 0.0f) {
        ObstacleBottom = true;
        ObstacleTop = false;
    }
    SetSidesFrom(d.x);
    _collideList.emplace_back(collision.collider());
}

void FootCollider::OnCollisionStay2D(eng::Collision2D& collision) {
    if (!IsObstacle(collision)) return;
    const eng::Vector3 d = FollowFoot();
    eng::Transform* root = transform().parent();
    const eng::Vector3 rootPos = root ? root->position() : transform().position();
    const eng::Vector3 o = collision.transform()->position() - rootPos;
    // Top is tested first, so an obstacle positioned above the root sets it even when d.y is
    // negative. Unlike on entry, the obstacle's own position counts here, which settles the side
    // when the root did not shift.
    if (o.y > 0.0f || d.y > 0.0f) {
        ObstacleTop = true;
        ObstacleBottom = false;
    } else if (o.y < 0.0f || d.y < 0.0f) {
        ObstacleBottom = true;
        ObstacleTop = false;
    }
    SetSidesFrom(d.x);
}

void FootCollider::OnCollisionExit2D(eng::Collision2D& collision) {
    if (!IsObstacle(collision)) return;
    if (eng::Transform* root = transform().parent()) transform().SetPosition(root->position() - _diffToParent);
    const eng::Collider2D* other = collision.collider();
    for (auto it = _collideList.begin(); it != _collideList.end(); ++it) {
        // Removes a single entry, matching the single one added per enter.
        if (it->rawPointer() == other) {
            _collideList.erase(it);
            break;
        }
    }
    // All four, even while another obstacle still touches: its next contact step sets them.
    ObstacleLeft = ObstacleRight = ObstacleBottom = ObstacleTop = false;
}

void FootCollider::Reflect(eng::TypeBuilder<FootCollider>& t) {
    t.Field("ObstacleLeft", &FootCollider::ObstacleLeft)
        .Field("ObstacleRight", &FootCollider::ObstacleRight)
        .Field("ObstacleBottom", &FootCollider::ObstacleBottom)
        .Field("ObstacleTop", &FootCollider::ObstacleTop);
}

ENG_REGISTER(FootCollider, eng::Behaviour)

}  // namespace game
