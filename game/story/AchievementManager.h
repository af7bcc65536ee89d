#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/PersistentSingleton.h"
#include "game/story/Quest.h"

namespace game {

// Accepted achievements grouped by objective id, advanced by reported objectives. The
// game's own achievements run through the quest manager; this keeps the simpler model.
class AchievementManager : public PersistentSingleton<AchievementManager> {
public:
    std::vector<std::shared_ptr<Quest>> AchievementList;
    eng::Event<Quest&> OnAchievementUpdate;

    const std::map<std::string, std::vector<std::shared_ptr<Quest>>>& AchievementDict() const { return _achievementDict; }

    // Ignored for a quest id already accepted.
    void AcceptAchievement(std::shared_ptr<Quest> quest);
    // Adds the amount to every open achievement of that id, completing those that reach
    // their goal, and announces the first one that was open.
    void UpdateAchievement(const std::string& objectiveId, int amountToUpdate);
    void LoadAchievementDatabase() {}

    static void Reflect(eng::TypeBuilder<AchievementManager>& b);

private:
    std::map<std::string, std::vector<std::shared_ptr<Quest>>> _achievementDict;
};

}  // namespace game
