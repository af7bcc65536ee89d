#pragma once
#include "game/combat/ChooseTargetAlgorithm.h"
#include "game/combat/WeakestParameter.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The candidate with the lowest value of Parameter; on equal values the earlier one.
class Weakest : public ChooseTargetAlgorithm {
public:
    WeakestParameter Parameter = WeakestParameter::MaxHealth;

    // None for no candidates or an unknown Parameter.
    Character* ChooseTarget(const std::vector<Character*>& candidates) const override;

    static void Reflect(eng::TypeBuilder<Weakest>& t);
};

}  // namespace game
