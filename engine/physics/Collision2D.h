#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint2D.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// A solid contact as the receiving collider sees it: collider() is the other one,
// otherCollider() the receiver's own. Exits carry no contact points.
class Collision2D {
public:
    Collision2D(Collider2D* self, Collider2D* other, std::vector<ContactPoint2D> contacts);

    Collider2D* collider() const { return other_.get(); }
    Collider2D* otherCollider() const { return self_.get(); }
    // The other collider's body (null when it has none).
    Rigidbody2D* rigidbody() const;
    Rigidbody2D* otherRigidbody() const;
    // The other collider's object and transform (null once it is gone).
    GameObject* gameObject() const;
    Transform* transform() const;

    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // A copy of contact i; a default point for an index out of range.
    ContactPoint2D GetContact(int index) const;
    const std::vector<ContactPoint2D>& contacts() const { return contacts_; }

private:
    Ref<Collider2D> self_;
    Ref<Collider2D> other_;
    std::vector<ContactPoint2D> contacts_;
};

}  // namespace eng
