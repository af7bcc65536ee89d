/*
 * Draws the player's rank panel and animates it when rank points change. OnEnable subscribes to
 * the data manager and paints the saved state at once; later notices reach OnDataUpdate, which
 * starts a tween whose callback, AnimationStep, moves the bar, the points still needed and the
 * rank. _currentPoint holds the points last taken from the record, while _animatedPoint holds what
 * the bar has reached. BarFraction and ShowNeeded both take their limits from RankThreshold, so
 * the bar and the number agree.
 */
#include "game/progression/KnightInfoUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Localization.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/CustomMethod.h"
#include "game/core/DataManager.h"

namespace game {

// Reads the rank curve backwards: it finds the time at which the curve reaches rank / 10 and
// scales it by the maximum points. Rank 3 looks up 0.3; if that is reached at time 0.25 and the
// maximum is 1000, the threshold is 250.
int KnightInfoUI::RankThreshold(int rank) {
    DataManager* data = DataManager::TryGetInstance();
    if (!data) return 0;
    const float t = CustomMethod::GetCurveTimeForValue(data->KnightRankCurve, static_cast<float>(rank) / 10.0f, 100);
    return eng::Mathf::RoundToInt(t * static_cast<float>(data->KnightPointMaxExp));
}

float KnightInfoUI::BarFraction(float point, int rank) {
    // Rank 1 starts at 0 points without a curve lookup. With limits 200 and 300, 250 points give
    // 50 / 100 = 0.5.
    const int lower = rank - 1 <= 0 ? 0 : RankThreshold(rank - 1);
    const int upper = RankThreshold(rank);
    // A flat stretch of the curve gives no span: the rank is as good as filled.
    if (upper - lower <= 0) return 1.0f;
    return (point - static_cast<float>(lower)) / static_cast<float>(upper - lower);
}

void KnightInfoUI::OnEnable() {
    if (DataManager* data = DataManager::TryGetInstance()) {
        data->OnDataUpdate.Add(this, &KnightInfoUI::OnDataUpdate);
        // Painted right away, because points may have changed while the panel was disabled and no
        // notice reached it.
        ShowCurrent();
    }
}

void KnightInfoUI::OnDisable() {
    if (DataManager* data = DataManager::TryGetInstance()) data->OnDataUpdate.Remove(this, &KnightInfoUI::OnDataUpdate);
    // The tween would otherwise go on stepping a disabled panel. An id of 0 means that no tween is
    // held.
    if (_tweenId) eng::tween::Kill(_tweenId);
    _tweenId = 0;
}

// Developer shortcut: releasing G adds 500 rank points, then sends the notice once the new total
// is in place.
void KnightInfoUI::Update() {
    if (!eng::Input::GetDeveloperKeyUp(eng::KeyCode::G)) return;
    if (DataManager* data = DataManager::TryGetInstance()) {
        data->AddKnightPoint(500);
        data->NotifyDataUpdate();
    }
}

void KnightInfoUI::SetBar(float fraction) {
    if (KnightPointFill) KnightPointFill->SetFillAmount(fraction);
}

void KnightInfoUI::ShowNeeded(int rank, int point) {
    DataManager* data = DataManager::TryGetInstance();
    if (!ExpNeededText || !data) return;
    if (rank == data->MaxKnightRank) {
        ExpNeededText->SetText("MAX");
        return;
    }
    // With a threshold of 300 and 250 points this shows 50; it stops at 0 once the points pass the
    // threshold.
    ExpNeededText->SetText(std::to_string(std::max(0, RankThreshold(rank) - point)));
}

void KnightInfoUI::ShowCurrent() {
    DataManager* data = DataManager::TryGetInstance();
    if (!data) return;
    _currentPoint = data->ActivePlayerData.RankPoint;
    _currentRank = data->GetKnightRank();
    SetBar(BarFraction(static_cast<float>(_currentPoint), _currentRank));
    ShowNeeded(_currentRank, _currentPoint);
    // Overrides the fraction set above, since the top rank has no next rank to fill towards.
    if (_currentRank >= data->MaxKnightRank) SetBar(1.0f);
    if (KnightRankText) KnightRankText->SetText(std::to_string(_currentRank));
    SetEmblem(_currentRank, false);
    if (RankNameText) RankNameText->SetText(data->GetRankName(_currentRank).value_or(""));
}

void KnightInfoUI::SetEmblem(int rank, bool animated) {
    DataManager* data = DataManager::TryGetInstance();
    if (!data) return;
    const int stage = data->GetRankStage(rank);
    // Several ranks can share a stage, so a rank gained within the same stage leaves the emblem
    // alone and plays no pop.
    if (stage == _currentRankStage) return;
    _currentRankStage = stage;
    if (!RankIconImage) return;
    eng::Transform& emblem = RankIconImage->transform();
    // Ends an earlier pop first, so that two tweens do not drive the same scale.
    eng::tween::KillTarget(&emblem);
    if (animated) {
        emblem.SetLocalScale(eng::Vector3(1.5f, 1.5f, 1.5f));
        eng::tween::Scale(emblem, 1.0f, 0.25f);
    }
    const eng::AssetRef<eng::Sprite>* symbols[] = {&Rank1Symbol, &Rank2Symbol, &Rank3Symbol, &Rank4Symbol,
                                                   &Rank5Symbol};
    // Stage 1 takes the first symbol, and stages above 5 keep the fifth: stage 7 becomes 5, index
    // 4.
    RankIconImage->SetSprite(*symbols[std::min(stage, 5) - 1]);
}

void KnightInfoUI::OnDataUpdate(PlayerData& record) {
    DataManager* data = DataManager::TryGetInstance();
    // The notice covers the whole record, so updates that leave the rank points alone stop here,
    // without sound or animation.
    if (!data || record.RankPoint == _currentPoint) return;
    if (KnightPointFill) AudioManager::PlayIfPresent("Progress Bar");
    if (_currentRank >= data->MaxKnightRank) {
        if (ExpNeededText) ExpNeededText->SetText("MAX");
        SetBar(1.0f);
        return;
    }
    // Reaching the maximum points is a gain like any other: it animates and announces.
    int gain = record.RankPoint - _currentPoint;
    // Keeps the animation within the curve: from 900 points with a maximum of 1000, a record of
    // 1200 animates a gain of 100.
    if (_currentPoint + gain > data->KnightPointMaxExp) gain = data->KnightPointMaxExp - _currentPoint;
    _gainStart = _currentPoint;
    _animatedPoint = static_cast<float>(_currentPoint);
    _lastTweenValue = 0.0f;
    // Taken at once, so the next notice is compared with the new total even while the bar is still
    // catching up.
    _currentPoint = record.RankPoint;
    // Read once per gain, so that each rank announced during one animation uses the same language.
    _indonesian = eng::Localization::CurrentLanguage() == "Indonesian";
    // Two live tweens would both write _animatedPoint and _lastTweenValue and spoil each other's
    // differences.
    if (_tweenId) eng::tween::Kill(_tweenId);
    eng::Ref<KnightInfoUI> self(this);
    _tweenId = eng::tween::Value(0.0f, static_cast<float>(gain), FillDuration, [self](float v) {
                   if (self) self->AnimationStep(v);
               })
                   .SetTarget(this)
                   .id();
}

void KnightInfoUI::AnimationStep(float tweenValue) {
    DataManager* data = DataManager::TryGetInstance();
    if (!data) return;
    // The tween reports the total gained so far, not the step. Values of 10 and then 25 move the
    // point by 10 and then 15.
    _animatedPoint += tweenValue - _lastTweenValue;
    _lastTweenValue = tweenValue;
    const int n = eng::Mathf::RoundToInt(_animatedPoint);
    ShowNeeded(_currentRank, n);
    const int r = data->CalculateRankFromPoint(n);
    // A step that lands in a higher rank updates the number, emblem and name and announces that
    // rank once; storing it in _currentRank keeps later steps from announcing it again.
    if (r > _currentRank) {
        _currentRank = r;
        if (KnightRankText) KnightRankText->SetText(std::to_string(r));
        SetEmblem(r, true);
        if (RankNameText) RankNameText->SetText(data->GetRankName(r).value_or(""));
        AudioManager::PlayIfPresent("Level Up");
        if (ModalWindowManager* windows = ModalWindowManager::TryGetInstance()) {
            const std::string rank = std::to_string(r);
            if (_indonesian) {
                windows->Message("Pangkat Naik", "Selamat! Kamu mencapai Pangkat " + rank + "!\nTeruslah bekerja keras!",
                                 true, nullptr, -1, false);
            } else {
                windows->Message("Rank Up", "Congratulations! You reached Rank " + rank + "!\nKeep up the good work!",
                                 true, nullptr, -1, false);
            }
        }
        if (r < data->MaxKnightRank) {
            // The text set before the rank check used the old rank's threshold, so it is written
            // again for the new one.
            ShowNeeded(r, n);
            SetBar(BarFraction(_animatedPoint, r));
        } else {
            if (ExpNeededText) ExpNeededText->SetText("MAX");
            SetBar(1.0f);
        }
        return;
    }
    SetBar(r < data->MaxKnightRank ? BarFraction(_animatedPoint, _currentRank) : 1.0f);
}

// The header only forward-declares TypeBuilder, so this body depends on the include above. Runtime
// state is not listed.
void KnightInfoUI::Reflect(eng::TypeBuilder<KnightInfoUI>& t) {
    t.Field("KnightPointFill", &KnightInfoUI::KnightPointFill)
        .Field("FillDuration", &KnightInfoUI::FillDuration)
        .Field("RankIconImage", &KnightInfoUI::RankIconImage)
        .Field("ExpNeededText", &KnightInfoUI::ExpNeededText)
        .Field("KnightRankText", &KnightInfoUI::KnightRankText)
        .Field("RankNameText", &KnightInfoUI::RankNameText)
        .Field("Rank1Symbol", &KnightInfoUI::Rank1Symbol)
        .Field("Rank2Symbol", &KnightInfoUI::Rank2Symbol)
        .Field("Rank3Symbol", &KnightInfoUI::Rank3Symbol)
        .Field("Rank4Symbol", &KnightInfoUI::Rank4Symbol)
        .Field("Rank5Symbol", &KnightInfoUI::Rank5Symbol);
}

ENG_REGISTER(KnightInfoUI, eng::Behaviour)

}  // namespace game
