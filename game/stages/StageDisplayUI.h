#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One entry of the board's stage list: "Stage n", the best result as stars and a rank
// letter, and a mark on the stage that moves the story on. Entries come from the pool and
// are refilled in full each time.
class StageDisplayUI : public eng::Behaviour {
public:
    eng::Ref<eng::Text> StageNameText;
    eng::Ref<eng::Image> StageRankImage;
    eng::Ref<eng::Image> StoryMark;
    std::vector<eng::Ref<eng::Image>> StarScoreList;

    // stageCodeId: 0 for a day stage, 1 for a night stage (the key of the saved score).
    void SetStageDisplay(int zoneId, int stageId, int dataIndex, int stageOrder, bool story, int stageCodeId);
    // The main button: a tap enters the stage.
    void ShowStageDetail();
    // The information button.
    void ShowInformation();

    int StageScore() const { return _stageScore; }
    int StageDataIndex() const { return _stageDataIndex; }
    int StageOrder() const { return _stageOrder; }

    static void Reflect(eng::TypeBuilder<StageDisplayUI>& t);

private:
    int _stageScore = 0;
    int _stageDataIndex = -1;
    int _stageOrder = -1;
};

}  // namespace game
