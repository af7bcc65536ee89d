/*
 * Holds targets, the switches that turn them on, and three reward lists, with small tests that
 * compare a run's figures to the targets. A test passes only when its switch is on, so a false
 * answer means either not evaluated or not reached. The tests change nothing and can be called in
 * any order.
 */
#pragma once
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/core/CollectibleItem.h"

namespace eng {
// Declared here only because Reflect takes the builder by reference; the full header is needed
// where Reflect is defined.
template <class T>
class TypeBuilder;
}

namespace game {

// A stage's objectives and rewards as a separate asset. Part of the authored format; the
// battle scene scores from StageData alone.
class StageObjectiveData : public eng::DataAsset {
public:
    float ClearTimeTarget = 0.0f;
    int SimultaneousKillTarget = 0;
    int DamageTakenTarget = 0;
    int HighestComboTarget = 0;
    bool EvaluateClearTime = false;
    bool EvaluateKill = false;
    bool EvaluateDamageTaken = false;
    bool EvaluateCombo = false;
    // Has no target beside it and no Reach test here.
    bool EvaluateNoUltimate = false;
    std::vector<CollectibleItem> HighestRewardList;
    std::vector<CollectibleItem> MediumRewardList;
    std::vector<CollectibleItem> LowestRewardList;

    // The limit itself fails: with a target of 60, a time of 59.9 passes and 60 does not.
    bool ReachTargetClearTime(float clearTime) const { return EvaluateClearTime && clearTime < ClearTimeTarget; }
    // Reaching the target is enough: with a target of 3, three kills pass.
    bool ReachTargetKill(int simulKill) const { return EvaluateKill && simulKill >= SimultaneousKillTarget; }
    // Strictly below, so a target of 0 cannot be met even by a run without damage; a target of 1
    // asks for none.
    bool ReachDamageTaken(int totalDamage) const { return EvaluateDamageTaken && totalDamage < DamageTakenTarget; }
    bool ReachTargetCombo(int highestCombo) const { return EvaluateCombo && highestCombo >= HighestComboTarget; }

    static void Reflect(eng::TypeBuilder<StageObjectiveData>& t);
};

}  // namespace game
