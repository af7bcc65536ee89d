#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The knight's rank: number, name, emblem, the bar between the rank's thresholds and the
// points still needed ("MAX" at the top). A change of rank points animates the bar and
// announces each new rank. Every visual part may be absent.
class KnightInfoUI : public eng::Behaviour {
public:
    eng::Ref<eng::Image> KnightPointFill;
    float FillDuration = 0.2f;
    eng::Ref<eng::Image> RankIconImage;
    eng::Ref<eng::Text> ExpNeededText;
    eng::Ref<eng::Text> KnightRankText;
    eng::Ref<eng::Text> RankNameText;
    eng::AssetRef<eng::Sprite> Rank1Symbol;
    eng::AssetRef<eng::Sprite> Rank2Symbol;
    eng::AssetRef<eng::Sprite> Rank3Symbol;
    eng::AssetRef<eng::Sprite> Rank4Symbol;
    eng::AssetRef<eng::Sprite> Rank5Symbol;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDataUpdate(PlayerData& data);

    int ShownPoint() const { return _currentPoint; }
    int ShownRank() const { return _currentRank; }
    int ShownRankStage() const { return _currentRankStage; }

    // The rank points at which rank r ends (and r + 1 begins).
    static int RankThreshold(int rank);
    // The bar of a rank at some points, 0..1 between its thresholds; full on a flat stretch.
    static float BarFraction(float point, int rank);

    static void Reflect(eng::TypeBuilder<KnightInfoUI>& t);

private:
    void ShowCurrent();
    void SetEmblem(int rank, bool animated);
    void ShowNeeded(int rank, int point);
    void SetBar(float fraction);
    void AnimationStep(float tweenValue);

    int _currentPoint = -1;
    int _currentRank = -1;
    int _currentRankStage = -1;
    int _gainStart = 0;
    float _lastTweenValue = 0.0f;
    float _animatedPoint = 0.0f;
    bool _indonesian = false;
    int _tweenId = 0;
};

}  // namespace game
