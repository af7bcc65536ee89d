#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/Quest.h"

namespace game {

// One row of the achievement window: the tier shown for one objective id, its reward and
// its progress, and the claim button of a completed tier.
class AchievementDisplayUI : public eng::Behaviour {
public:
    eng::Ref<eng::Text> AchievementTitleText;
    eng::Ref<eng::Image> RewardItemHolder;  // the rarity frame of an item reward
    eng::Ref<eng::Image> RewardItemIcon;
    eng::Ref<eng::Text> ProgressText;
    eng::Ref<eng::Text> RewardAmountText;
    eng::Ref<eng::Button> ClaimButton;  // bound to ClaimReward in the template

    void InitAchievement(std::shared_ptr<Quest> achievementQuest);
    void CheckProgress();
    void ClaimReward();

    const std::string& QuestId() const { return _achievementQuestId; }
    const std::shared_ptr<Quest>& AchievementQuest() const { return _achievementQuest; }

    static void Reflect(eng::TypeBuilder<AchievementDisplayUI>& b);

private:
    void ShowReward(const QuestData& data);

    std::string _achievementQuestId;
    int _requirementAmount = 0;
    std::shared_ptr<Quest> _achievementQuest;
};

}  // namespace game
