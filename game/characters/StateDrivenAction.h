#pragma once
#include <optional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/characters/StateAction.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Fires authored callbacks when an animator enters, leaves or stays in a named state.
class StateDrivenAction : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> TargetedAnimator;
    int Layer = 0;
    std::vector<StateAction> StateActionList;

    void Update() override;

    static void Reflect(eng::TypeBuilder<StateDrivenAction>& t);

private:
    void InvokeWhere(StateAction::CallType callOn, int stateHash);

    std::optional<int> _oldStateHashName;
};

}  // namespace game
