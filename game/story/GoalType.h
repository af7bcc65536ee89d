#pragma once

namespace game {

// What a quest's goal counts. Only Others changes anything: its progress is never shown
// as a count over the requirement.
enum class GoalType : int {
    KillMonster = 0,
    GatherItem = 1,
    Milestone = 2,
    Money = 3,
    Others = 4,
};

}  // namespace game
