#pragma once
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class StageData;

// The result screen of a run: scores it (a clear 2 to 5 stars by the share of objectives
// met, a failure 1), shows it, and turns it into progress: money, items, the best stage
// score, knight points, the stage's objective id and the spent consumable.
class StageResult : public eng::Behaviour {
public:
    static constexpr float kRowDelay = 0.35f;     // the n-th objective row turns at n times this
    static constexpr float kButtonsDelay = 1.5f;  // after the rows
    static constexpr int kNoScoreZone = 11;

    eng::Ref<eng::RectTransform> ResultPanel;
    eng::Ref<eng::GameObject> BlackPanel;
    eng::Ref<eng::Text> StageStatusText;
    eng::Ref<eng::Text> GoldAmountText;
    eng::Ref<eng::Text> KnightPointAmountText;
    eng::Ref<eng::Text> BattleTimeText;
    eng::Ref<eng::Text> DamageTakenText;
    eng::Ref<eng::RectTransform> ObjectivesContent;
    eng::Ref<eng::GameObject> RetryButton;
    eng::Ref<eng::GameObject> HomeButton;
    eng::Ref<eng::RectTransform> CollectedItemContent;
    eng::Ref<eng::Canvas> StageResultCanvas;
    eng::Ref<eng::Image> CharacterImage;
    eng::AssetRef<eng::Sprite> WinPoseSprite;
    eng::AssetRef<eng::Sprite> LosePoseSprite;
    eng::Ref<eng::GameObject> StageObjectivePrefab;  // a UIStageObjective row
    eng::Ref<eng::GameObject> ItemDisplayPrefab;     // an ItemDisplayUI
    int MinShowItem = 8;

    void Awake() override;
    void Update() override;

    virtual void ShowResult(bool clear);

    // Stars: a clear 5 when every scored objective was met (or none was scored), else 4, 3
    // or 2 by the share met; a failure 1.
    static int Score(int totalScore, int maxScore, bool success);
    static int KnightPoints(const StageData& stage, bool success);
    // Minutes and whole seconds: 75.9 s shows "1:15".
    static std::string FormatBattleTime(float seconds);
    // "Stage <zone> <stage>", with " Night" for the night variant.
    static std::string StageObjectiveId(const StageData& stage, bool night);

    int ShowCount() const { return _showCount; }
    bool ShownClear() const { return _clear; }
    int TotalScore() const { return _totalScore; }
    int MaxScore() const { return _maxScore; }
    int LastScore() const { return _score; }

    static void Reflect(eng::TypeBuilder<StageResult>& t);

private:
    void ShowObjectiveRows(bool success);
    void AddObjectiveRow(const std::string& line, bool met, bool success);
    // The number of displays placed.
    int ShowCollectedItems(bool success);
    void PlaceItemDisplay(eng::Sprite* icon, const std::string& name, int amount, int level, int uniqueId);
    void ReportStageObjective(const StageData& stage);
    void ShowButtons();

    int _goldAmount = 0;
    float _clearTime = 0.0f;
    bool _useUltimate = false;
    int _damageTaken = 0;
    int _highestCombo = 0;
    bool _evaluateClearTime = false;
    bool _evaluateKill = false;
    bool _evaluateDamageTaken = false;
    bool _evaluateCombo = false;
    int _totalScore = 0;
    int _maxScore = 0;
    int _score = 0;
    int _showCount = 0;
    bool _clear = false;
};

}  // namespace game
