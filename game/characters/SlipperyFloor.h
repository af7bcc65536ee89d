#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// An icy zone: the foot inside it is pushed along the stick and slides on when the stick
// rests, the slide dying away at 1 unit per second per second. One foot at a time.
class SlipperyFloor : public eng::Behaviour {
public:
    float SlipForce = 15.0f;
    float ResistanceForce = 7.0f;  // when the stick works against the slide

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void FixedUpdate() override;
    void Update() override;

    static void Reflect(eng::TypeBuilder<SlipperyFloor>& t);

private:
    float StickPush() const;

    eng::Ref<eng::Rigidbody2D> _targetBody;
    float _currentSpeed = 0.0f;  // its sign carries reversed controls
};

}  // namespace game
