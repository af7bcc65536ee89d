/*
 * Restarts a quest's goal, left at defaults without a definition.
 */
#include "game/story/Quest.h"

namespace game {

void Quest::OnQuestAccepted() {
    Goal = Data ? QuestGoal::FreshCopy(Data->Goal) : QuestGoal{};
    Status = QuestStatus::Available;
}

}  // namespace game
