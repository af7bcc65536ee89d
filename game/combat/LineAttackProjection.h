#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace eng {
template <class T>
class TypeBuilder;
class LineRenderer;
}

namespace game {

// The ground telegraph of a line attack: a pooled line from the origin along the range,
// faded out when the attack ends.
class LineAttackProjection : public eng::Behaviour {
public:
    float Width = 1.0f;
    eng::Vector3 OriginAdjustment{0.0f, 0.0f, 0.0f};

    void ProjectAttack(float range, const eng::Vector3& origin);
    void StopProjection();
    // Gives the shown line back to the pool at once, fading or not.
    void ReturnLine();

    void Update() override;
    void OnDisable() override;

    eng::GameObject* ShownLine() const { return _projector.get(); }
    bool IsFading() const { return _fadeRoutine.running(); }

    static void Reflect(eng::TypeBuilder<LineAttackProjection>& t);

private:
    eng::Routine FadeOut(eng::LineRenderer& line);

    eng::Ref<eng::GameObject> _projector;
    eng::RoutineHandle _fadeRoutine;
};

}  // namespace game
