/*
 * Copies the authored parts of a goal and registers the same three, leaving the running count out
 * of both.
 */
#include "game/story/QuestGoal.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

// CurrentAmount keeps its default of 0 even when the source has counted.
QuestGoal QuestGoal::FreshCopy(const QuestGoal& other) {
    QuestGoal copy;
    copy.Goal = other.Goal;
    copy.RequireAmount = other.RequireAmount;
    copy.TargetObjectiveId = other.TargetObjectiveId;
    return copy;
}

void QuestGoal::Reflect(eng::TypeBuilder<QuestGoal>& t) {
    t.Field("Goal", &QuestGoal::Goal)
        .Field("RequireAmount", &QuestGoal::RequireAmount)
        .Field("TargetObjectiveId", &QuestGoal::TargetObjectiveId);
}

ENG_REGISTER_STRUCT(QuestGoal)

}  // namespace game
