#pragma once
#include <string>

namespace game {

// One achievement the quest manager is counting toward: which saved quest record it
// advances, which objective id reports to it and how far it has come.
struct ActiveAchievement {
    std::string QuestId;
    std::string TargetObjectiveId;
    // Below 0: a counting achievement (every report adds its amount). Otherwise a milestone:
    // a report whose value reaches this counts one.
    int ValueToCheck = -1;
    int RequireAmount = 1;
    int CurrentAmount = 0;
    bool Completed = false;

    bool IsReached() const { return CurrentAmount >= RequireAmount; }
};

}  // namespace game
