#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class EnvironmentBorder;

// The scenery of a stage's rounds, side by side, and the borders between them. Borders
// stay hidden until the stage run opens them; while the stage run's border lock is set,
// opening or closing one round's borders waits for the lock to lift.
class Environment : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> _enviRoundList;  // round 0, 1, 2 ...

    void Awake() override;

    // A round outside the list is ignored.
    void UpdateRound(int round, bool activate);
    void UpdateAllRound(bool activate);
    // Every border guarding `round`; held while the border lock is set.
    virtual void UpdateEnviBorder(int round, bool activate);
    // Every border at once, never held.
    virtual void UpdateAllEnviBorder(bool activate);

    const std::vector<eng::Ref<EnvironmentBorder>>& Borders() const { return _enviBorderList; }

    static void Reflect(eng::TypeBuilder<Environment>& t);

private:
    void ApplyEnviBorder(int round, bool activate);
    eng::Routine HeldEnviBorder(int round, bool activate);

    std::vector<eng::Ref<EnvironmentBorder>> _enviBorderList;
};

}  // namespace game
