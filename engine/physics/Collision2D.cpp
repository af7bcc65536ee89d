/*
 * Answers a contact callback's questions by following the two collider references when asked, so a
 * collider destroyed in the meantime gives null rather than a stale body, object or transform.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

Collision2D::Collision2D(Collider2D* self, Collider2D* other, std::vector<ContactPoint2D> contacts)
    : self_(self), other_(other), contacts_(std::move(contacts)) {}

Rigidbody2D* Collision2D::rigidbody() const {
    Collider2D* c = other_.get();
    return c ? c->attachedRigidbody() : nullptr;
}

// Goes through self_, the receiver, since "other" is meant here from the other collider's side.
Rigidbody2D* Collision2D::otherRigidbody() const {
    Collider2D* c = self_.get();
    return c ? c->attachedRigidbody() : nullptr;
}

GameObject* Collision2D::gameObject() const {
    Collider2D* c = other_.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    Collider2D* c = other_.get();
    return c ? &c->transform() : nullptr;
}

ContactPoint2D Collision2D::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) return {};
    return contacts_[static_cast<size_t>(index)];
}

}  // namespace eng
