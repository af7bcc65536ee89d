#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The knight's foot: a small body under his root that bumps into obstacles, drags the
// knight with it, tells on which sides obstacles touch and keeps him on the walkable floor.
class FootCollider : public eng::Behaviour {
public:
    bool ObstacleLeft = false;
    bool ObstacleRight = false;
    bool ObstacleBottom = false;  // towards smaller y
    bool ObstacleTop = false;     // towards larger y

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnCollisionStay2D(eng::Collision2D& collision) override;
    void OnCollisionExit2D(eng::Collision2D& collision) override;

    int ContactCount() const { return static_cast<int>(_collideList.size()); }

    static void Reflect(eng::TypeBuilder<FootCollider>& t);

private:
    static bool IsObstacle(const eng::Collision2D& collision);
    // Moves the root onto the foot and gives the direction from there back to where the
    // root stood.
    eng::Vector3 FollowFoot();
    void SetSidesFrom(float x);

    eng::Vector3 _diffToParent{0.0f, 0.0f, 0.0f};  // root position minus foot position
    eng::Vector3 _colliderSize{0.0f, 0.0f, 0.0f};
    std::vector<eng::Ref<eng::Collider2D>> _collideList;
    eng::Ref<eng::Rigidbody2D> _footBody;
};

}  // namespace game
