#pragma once
#include <string>

#include "engine/core/EventList.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// An authored callback bound to an animator state: on entering it, on leaving it, or every
// frame while it plays.
struct StateAction {
    enum class CallType : int { EnterState = 0, ExitState = 1, Continuous = 2 };

    std::string StateName;
    CallType CallOn = CallType::EnterState;
    eng::EventList<> Callback;

    static void Reflect(eng::TypeBuilder<StateAction>& t);
};

}  // namespace game
