#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/story/AchievementDisplayUI.h"
#include "game/story/OrderedQuestMap.h"
#include "game/story/QuestData.h"

namespace game {

// The achievement window: one row per objective id, showing the first eligible tier whose
// reward is not yet claimed (or the last claimed one, as "Clear"), and a dot while some
// shown tier waits to be claimed.
class AchievementBoard : public eng::Behaviour {
public:
    eng::Ref<eng::Canvas> AchievementBoardCanvas;
    eng::Ref<eng::Image> BackgroundPanel;  // the dimming panel
    eng::Ref<eng::RectTransform> AchievementPanel;
    eng::Ref<eng::RectTransform> AchievementContent;
    eng::Ref<AchievementDisplayUI> AchievementDescriptionPrefab;
    std::vector<eng::Ref<eng::GameObject>> AchievementPanelList;
    eng::Ref<eng::GameObject> AchievementNotifDot;

    // The shown tier per objective id, in the order the ids were first added.
    const OrderedQuestMap& ActiveAchievementDict() const { return _activeAchievementDict; }

    void OnEnable() override;

    void ShowAchievementBoard(bool show);
    void CheckAchievementNotif();

    static void Reflect(eng::TypeBuilder<AchievementBoard>& b);

private:
    bool Eligible(const QuestData& data) const;
    void LoadAchievementList();
    void CheckAllProgress();

    OrderedQuestMap _activeAchievementDict;
    int _currentKnightRank = 0;
};

}  // namespace game
