#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The scenery of a stage's rounds, side by side. For now it switches single rounds and
// remembers which round's exits were last opened or closed; the exits themselves and the
// lock that holds them back come with the round environment.
class Environment : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> _enviRoundList;  // round 0, 1, 2 ...

    // A round outside the list is ignored.
    void UpdateRound(int round, bool activate);
    void UpdateAllRound(bool activate);
    virtual void UpdateEnviBorder(int round, bool activate);
    virtual void UpdateAllEnviBorder(bool activate);

    struct BorderChange {
        int Round = -1;  // -1: every border
        bool Activate = false;
        bool operator==(const BorderChange&) const = default;
    };
    const std::vector<BorderChange>& BorderChanges() const { return _borderChanges; }

    static void Reflect(eng::TypeBuilder<Environment>& t);

private:
    std::vector<BorderChange> _borderChanges;
};

}  // namespace game
