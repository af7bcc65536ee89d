#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Keeps its object at an offset from another one, after every frame's steps.
class FollowTransform : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> Follow;
    eng::Vector3 Position{0.0f, 0.0f, 0.0f};  // offset from Follow

    // Moves there now. Without a live Follow the object stays where it is.
    void ForceFollow();
    void LateUpdate() override;

    static void Reflect(eng::TypeBuilder<FollowTransform>& t);

private:
    bool _warnedNoFollow = false;  // one warning per loss, not one per frame
};

}  // namespace game
