#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The edge of a round area. Once its round is the active one, pushing the stick towards
// it walks the knight into the neighbouring round, once per stay on the border.
class EnvironmentBorder : public eng::Behaviour {
public:
    enum class Direction : int { Left = 0, Right = 1 };

    Direction MoveDirection = Direction::Right;  // the stick direction that uses the border
    int Id = 0;                                  // the round whose edge it guards
    int TargetRoundId = 0;
    eng::Ref<eng::Transform> Target;  // where the walk ends

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    // Open in its own round only; follows the stage run's round changes.
    void SetActiveCollider(int round);

    bool HasMoved() const { return _hasMoved; }

    static void Reflect(eng::TypeBuilder<EnvironmentBorder>& t);

private:
    bool _hasMoved = false;
    eng::Ref<eng::Collider2D> _borderCollider;
};

}  // namespace game
