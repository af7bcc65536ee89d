/*
 * Describes the objective asset to the reflection system, tying each data member to a name, and
 * registers the type as a kind of DataAsset.
 */
#include "game/stages/StageObjectiveData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void StageObjectiveData::Reflect(eng::TypeBuilder<StageObjectiveData>& t) {
    // Each string repeats its member's name, so renaming a member means deciding whether the name
    // used for authored data changes with it. A new member has to be added to this chain to be
    // reflected; the Reach tests are derived from these values and are not listed.
    t.Field("ClearTimeTarget", &StageObjectiveData::ClearTimeTarget)
        .Field("SimultaneousKillTarget", &StageObjectiveData::SimultaneousKillTarget)
        .Field("DamageTakenTarget", &StageObjectiveData::DamageTakenTarget)
        .Field("HighestComboTarget", &StageObjectiveData::HighestComboTarget)
        .Field("EvaluateClearTime", &StageObjectiveData::EvaluateClearTime)
        .Field("EvaluateKill", &StageObjectiveData::EvaluateKill)
        .Field("EvaluateDamageTaken", &StageObjectiveData::EvaluateDamageTaken)
        .Field("EvaluateCombo", &StageObjectiveData::EvaluateCombo)
        .Field("EvaluateNoUltimate", &StageObjectiveData::EvaluateNoUltimate)
        .Field("HighestRewardList", &StageObjectiveData::HighestRewardList)
        .Field("MediumRewardList", &StageObjectiveData::MediumRewardList)
        .Field("LowestRewardList", &StageObjectiveData::LowestRewardList);
}

ENG_REGISTER(StageObjectiveData, eng::DataAsset)

}  // namespace game
