#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// An elliptic ground telegraph drawn with the pooled line object.
class RemoteAttackProjection : public eng::Behaviour {
public:
    int SegmentNumber = 0;
    float XRadius = 0.0f;
    float YRadius = 0.0f;

    // Shows an ellipse at the component; both arguments are accepted and not used.
    void ProjectAttack(float range, const eng::Vector3& origin);
    // Returns every ellipse shown since the last stop.
    void StopProjection();

    void Update() override;
    void OnDisable() override { StopProjection(); }

    int ShownCount() const { return static_cast<int>(_projectors.size()); }
    eng::GameObject* LastShown() const { return _projectors.empty() ? nullptr : _projectors.back().get(); }

    static void Reflect(eng::TypeBuilder<RemoteAttackProjection>& t);

private:
    std::vector<eng::Ref<eng::GameObject>> _projectors;
};

}  // namespace game
