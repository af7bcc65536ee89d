#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/story/QuestData.h"
#include "game/story/QuestManager.h"

namespace game::testing {

// Quest definitions made by a test and kept alive for it.
class QuestDefinitions {
public:
    QuestData& Make(const std::string& questId, const std::string& objectiveId, int requireAmount,
                    int valueToCheck = -1) {
        auto d = std::make_unique<QuestData>();
        d->QuestId = questId;
        d->Goal.TargetObjectiveId = objectiveId;
        d->Goal.RequireAmount = requireAmount;
        d->ValueToCheck = valueToCheck;
        owned_.push_back(std::move(d));
        return *owned_.back();
    }

    // Makes the definition the active achievement of its objective id, as a load does,
    // with what it has counted so far.
    static std::shared_ptr<Quest> PlaceAchievement(QuestManager& quests, QuestData& d, int currentAmount = 0,
                                                   bool completed = false) {
        auto q = std::make_shared<Quest>();
        q->Data = &d;
        q->OnQuestAccepted();
        q->Goal.CurrentAmount = currentAmount;
        if (completed) q->OnQuestCompleted();
        quests.ActiveAchievementDict[d.Goal.TargetObjectiveId] = q;
        quests.AchievementList.push_back(q);
        return q;
    }

private:
    std::vector<std::unique_ptr<QuestData>> owned_;
};

}  // namespace game::testing
