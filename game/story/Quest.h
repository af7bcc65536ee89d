#pragma once
#include "engine/assets/AssetRef.h"
#include "game/core/QuestStatus.h"
#include "game/story/QuestData.h"
#include "game/story/QuestGoal.h"

namespace game {

// One active quest: its definition and its own running goal. The quest manager's map and
// list of a kind share one Quest object, so a change through either shows in both.
struct Quest {
    eng::AssetRef<QuestData> Data;
    QuestGoal Goal;
    QuestStatus Status = QuestStatus::NotAvailable;

    // A fresh goal from the definition (nothing counted) and status Available.
    void OnQuestAccepted();
    void OnQuestCompleted() { Status = QuestStatus::Completed; }
};

}  // namespace game
