#pragma once
#include <string>

#include "game/story/GoalType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Reach RequireAmount on one objective id. A definition holds the authored goal; each
// active quest counts on its own copy.
struct QuestGoal {
    GoalType Goal = GoalType::KillMonster;
    int RequireAmount = 0;
    // Counted at run time; never authored.
    int CurrentAmount = 0;
    std::string TargetObjectiveId;

    // The same goal with nothing counted yet.
    static QuestGoal FreshCopy(const QuestGoal& other);

    bool IsReached() const { return CurrentAmount >= RequireAmount; }
    void AddAmount(int amount) { CurrentAmount += amount; }
    void UpdateAmount(int amount) { CurrentAmount = amount; }

    static void Reflect(eng::TypeBuilder<QuestGoal>& t);
};

}  // namespace game
