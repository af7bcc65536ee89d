/*
 * Runs the armor upgrade screen: the player selects materials, sees the resulting level and stats,
 * and pays to apply them. Experience is the base quantity; CurveLevel turns it into a level and
 * Threshold goes the other way. Each selection change goes through UpdateTier, which recomputes
 * cost and experience and then redraws the preview. Upgrade checks the request, queues the bar
 * animation and stores a snapshot in _pending, but changes no player data. Commit writes that
 * snapshot once ExpFillDuration has passed, then clears the selection. OnEnable must run first,
 * because it loads the curves and the experience cap.
 */
#include "game/progression/ArmorUpgrader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/platform/Localization.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/CustomMethod.h"
#include "game/core/DataManager.h"
#include "game/core/SceneLoader.h"
#include "game/story/QuestManager.h"

namespace game {

namespace {

// Looked up at each use rather than kept, so callers handle null every time; they mostly fall back
// to no experience, no materials and level 1.
PlayerData* Record() {
    DataManager* data = DataManager::TryGetInstance();
    return data ? &data->ActivePlayerData : nullptr;
}

void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text, const eng::Color& color) {
    if (!label) return;
    label->SetText(text);
    label->SetColor(color);
}

void SetInteractable(const eng::Ref<eng::Button>& button, bool on) {
    if (button) button->SetInteractable(on);
}

int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

}  // namespace

// One material tier: its selection, owned counter, experience per unit and widgets.
struct ArmorUpgrader::Tier {
    // Points at the component's own counter, so changing it through a Tier changes the real
    // selection.
    int* selected;
    int owned;
    int expPerUnit;
    eng::Ref<eng::Text> selectedText;
    eng::Ref<eng::Button> minButton;
    eng::Ref<eng::Button> plusButton;
};

// Built anew for each call, so owned reflects the record at that moment.
ArmorUpgrader::Tier ArmorUpgrader::NormalTier() {
    const PlayerData* r = Record();
    return {&_selectedNormalAmount, r ? r->MaterialAmount : 0, NormalExpEarned, SelectedNormalText, NormalMinButton,
            NormalPlusButton};
}
ArmorUpgrader::Tier ArmorUpgrader::RareTier() {
    const PlayerData* r = Record();
    return {&_selectedRareAmount, r ? r->MaterialRareAmount : 0, RareExpEarned, SelectedRareText, RareMinButton,
            RarePlusButton};
}
ArmorUpgrader::Tier ArmorUpgrader::SuperTier() {
    const PlayerData* r = Record();
    return {&_selectedSuperAmount, r ? r->MaterialSuperRareAmount : 0, SuperExpEarned, SelectedSuperRareText,
            SuperMinButton, SuperPlusButton};
}

// --- Curve maths

int ArmorUpgrader::CurveLevel(int exp) const {
    // The curve maps the share of MaxExp to the share of MaxLevel, and rounding up makes a started
    // level count. With a straight curve, MaxExp 10000 and MaxLevel 100, 250 experience gives 2.5
    // and so level 3. The result is not clamped and can be 0 at no experience, so callers that
    // need a real level clamp it.
    return CeilToInt(ExpGrowth.Evaluate(static_cast<float>(exp) / static_cast<float>(MaxExp)) *
                     static_cast<float>(MaxLevel));
}

int ArmorUpgrader::Threshold(int level) const {
    // The inverse of CurveLevel: it searches for the time at which the curve reaches the level's
    // share and scales it to experience. On the straight curve level 3 ends at 300. The search has
    // limited accuracy, so the two need not match to the last point on every curve.
    const float time =
        CustomMethod::GetCurveTimeForValue(ExpGrowth, static_cast<float>(level) / static_cast<float>(MaxLevel), 100);
    return eng::Mathf::RoundToInt(time * static_cast<float>(MaxExp));
}

int ArmorUpgrader::DisplayLevel(int exp) const {
    int d = eng::Mathf::Clamp(CurveLevel(exp), 1, MaxLevel);
    // Experience exactly on a threshold has completed that level, so the next one is shown: 300
    // gives level 4 rather than a full level 3. The top level has no successor and stays.
    if (Threshold(d) == exp) d = std::min(d + 1, MaxLevel);
    return d;
}

// A level starts where the one before it ends, and level 1 starts at 0. On the straight curve
// level 3 spans 200 to 300.
int ArmorUpgrader::LowerBound(int level) const { return level - 1 <= 0 ? 0 : Threshold(level - 1); }

int ArmorUpgrader::UnitPrice() const {
    const PlayerData* r = Record();
    const int level = CurveLevel(r ? r->ArmorExp : 0);
    // The price rises by 50 for each full ten levels: 100 at level 9, 150 at level 10, 200 at
    // level 25. It depends on the stored experience, not on the selection, so adding units does
    // not make the earlier ones dearer.
    return FloorToInt(static_cast<float>(level) / 10.0f) * 50 + 100;
}

int ArmorUpgrader::ArmorHealth(int level) const {
    // Health is rounded on a scale of 10000 while strength and defense are cut down on a scale of
    // 100: a curve value of 0.237 gives 2370 health but 23 strength.
    return eng::Mathf::RoundToInt(HPGrowth.Evaluate(static_cast<float>(level) / static_cast<float>(MaxLevel)) *
                                  10000.0f);
}
int ArmorUpgrader::ArmorStrength(int level) const {
    return FloorToInt(StrGrowth.Evaluate(static_cast<float>(level) / static_cast<float>(MaxLevel)) * 100.0f);
}
int ArmorUpgrader::ArmorDefense(int level) const {
    return FloorToInt(DefGrowth.Evaluate(static_cast<float>(level) / static_cast<float>(MaxLevel)) * 100.0f);
}

// The character's share of the stat, by the knight rank read in OnEnable. It is added for display
// only and is 0 without character data.
int ArmorUpgrader::BaseHealth() const { return BaseCharacterData ? BaseCharacterData->CalculateHP(_knightRank) : 0; }
int ArmorUpgrader::BaseStrength() const {
    return BaseCharacterData ? BaseCharacterData->CalculateStrength(_knightRank) : 0;
}
int ArmorUpgrader::BaseDefense() const {
    return BaseCharacterData ? BaseCharacterData->CalculateDefense(_knightRank) : 0;
}

float ArmorUpgrader::GetCurveTimeForValue(const eng::AnimationCurve& curveToCheck, float value, int accuracy) const {
    return CustomMethod::GetCurveTimeForValue(curveToCheck, value, accuracy);
}

// --- Opening

void ArmorUpgrader::OnEnable() {
    InitializeButton();
    DataManager* data = DataManager::TryGetInstance();
    if (data) {
        // The curves must be in place before any level or threshold below is computed. Without a
        // data manager the component's own curves are used.
        ExpGrowth = data->ArmorExpGrowth;
        HPGrowth = data->HPGrowth;
        StrGrowth = data->StrGrowth;
        DefGrowth = data->DefGrowth;
        _knightRank = data->GetKnightRank();
    }
    _expEarned = 0;
    _previewHealth = 0;
    _previewStrength = 0;
    _previewDefense = 0;
    _cost = 0;

    const PlayerData* r = Record();
    const int e = r ? r->ArmorExp : 0;
    const int unraised = eng::Mathf::Clamp(CurveLevel(e), 1, MaxLevel);
    const int d = DisplayLevel(e);
    // The cap is the end of the last level but one, which is where MaxLevel begins. On the
    // straight curve that is 9900, so experience beyond it is never granted by an upgrade.
    _maxExp = Threshold(MaxLevel - 1);
    if (ProgressBar) {
        // Experience sits exactly on a threshold and the level was raised, so the new level's bar
        // starts empty.
        if (Threshold(unraised) == e && d != unraised) {
            ProgressBar->UpdateValue(0, 1, 0.0f, 0.0f, 0.0f);
        } else {
            // The bar counts within the level: 250 experience in level 3 shows 50 of 100.
            const int low = LowerBound(d);
            ProgressBar->UpdateValue(e - low, Threshold(d) - low, static_cast<float>(e), 0.0f, 0.0f);
        }
        ProgressBar->PreviewValue(0, 1, 0.0f);
    }
    UpdateMainUI();
    UpdateAmountUI();
}

void ArmorUpgrader::InitializeButton() {
    _selectedNormalAmount = 0;
    _selectedRareAmount = 0;
    _selectedSuperAmount = 0;
    // Nothing is selected yet, so there is nothing to take away.
    SetInteractable(NormalMinButton, false);
    SetInteractable(RareMinButton, false);
    SetInteractable(SuperMinButton, false);
    const PlayerData* r = Record();
    // A missing record counts as owning nothing.
    if (!r || r->MaterialAmount <= 0) SetInteractable(NormalPlusButton, false);
    if (!r || r->MaterialRareAmount <= 0) SetInteractable(RarePlusButton, false);
    if (!r || r->MaterialSuperRareAmount <= 0) SetInteractable(SuperPlusButton, false);
}

// --- Labels

void ArmorUpgrader::ShowStats(int level, int health, int strength, int defense) {
    // Setting the normal colour here also removes the preview colour that PreviewStatus may have
    // left.
    SetLabel(LevelText, std::to_string(level), NormalFontColor);
    SetLabel(HealthText, std::to_string(health), NormalFontColor);
    SetLabel(StrText, std::to_string(strength), NormalFontColor);
    SetLabel(DefText, std::to_string(defense), NormalFontColor);
}

void ArmorUpgrader::SetMainFillShown(bool shown) {
    if (ProgressBar && ProgressBar->SliderImage) ProgressBar->SliderImage->SetEnabled(shown);
}

void ArmorUpgrader::UpdateMainUI() {
    const PlayerData* r = Record();
    // The stored level is shown, not one derived from experience; Commit keeps the two in step.
    const int level = r ? r->ArmorLevel : 1;
    const int e = r ? r->ArmorExp : 0;
    ShowStats(level, ArmorHealth(level) + BaseHealth(), ArmorStrength(level) + BaseStrength(),
              ArmorDefense(level) + BaseDefense());
    if (level < MaxLevel) {
        // On the straight curve, level 3 with 250 experience still needs 300 - 250 = 50.
        SetLabel(NextExpText, std::to_string(Threshold(level) - e));
    } else {
        SetLabel(NextExpText, "MAX");
        if (ProgressBar) ProgressBar->UpdateValue(1, 1, 1.0f, 0.0f, 0.0f);
    }
}

void ArmorUpgrader::UpdateAmountUI() {
    const PlayerData* r = Record();
    SetLabel(NormalAmountText, std::to_string(r ? r->MaterialAmount : 0));
    SetLabel(RareAmountText, std::to_string(r ? r->MaterialRareAmount : 0));
    SetLabel(SuperRareAmountText, std::to_string(r ? r->MaterialSuperRareAmount : 0));
}

void ArmorUpgrader::PreviewStatus() {
    const PlayerData* r = Record();
    const int level = r ? r->ArmorLevel : 1;
    const int e = r ? r->ArmorExp : 0;
    // At the top level there is nothing to preview, so only the colours and the MAX text are
    // restored; the cost label and the preview values are left as they are.
    if (level >= MaxLevel) {
        for (const auto* label : {&LevelText, &HealthText, &StrText, &DefText}) {
            if (*label) (*label)->SetColor(NormalFontColor);
        }
        SetLabel(NextExpText, "MAX");
        return;
    }
    SetLabel(CurrentCostText, std::to_string(_cost));

    const int c = CurveLevel(e);
    // The preview stops at the cap, as the upgrade itself does.
    const int a = std::min(e + _expEarned, _maxExp);
    int f = eng::Mathf::Clamp(CurveLevel(a), 1, MaxLevel);
    const int g = Threshold(f);
    // g keeps the threshold of the level before this raise, and the comparison of g with a below
    // relies on that to detect an exact hit. From 250, earning 50 gives a = 300, g = 300 and f =
    // 4, with 100 to go to level 5.
    if (g == a) f = std::min(f + 1, MaxLevel);
    // Taken after the raise, so it is the start of the level being shown.
    const int p = LowerBound(f);

    // The preview never falls below the stored level.
    const int shown = f <= level ? level : std::min(f, MaxLevel);
    SetLabel(LevelText, std::to_string(shown), f <= level ? NormalFontColor : PreviewFontColor);
    // These hold the armor's share alone, without the character's base, because Upgrade copies
    // them into the values that Commit stores.
    _previewHealth = ArmorHealth(shown);
    _previewStrength = ArmorStrength(shown);
    _previewDefense = ArmorDefense(shown);
    // Once the preview reaches a higher level the bar describes that level, where the current fill
    // would have no meaning, so it is hidden.
    SetMainFillShown(f <= level);

    if (f < MaxLevel && g == a) {
        if (ProgressBar) ProgressBar->PreviewValue(0, 1, 0.0f);
        SetLabel(NextExpText, std::to_string(Threshold(f) - a));
    } else if (f < MaxLevel) {
        // From 250, earning 170 gives a = 420 in level 5: the bar shows 20 of 100 and the label
        // 500 - 420 = 80.
        if (ProgressBar) ProgressBar->PreviewValue(a - p, g - p, 0.0f);
        SetLabel(NextExpText, std::to_string(g - a));
    } else {
        if (ProgressBar) ProgressBar->PreviewValue(1, 1, 0.0f);
        SetLabel(NextExpText, "MAX");
    }

    const int health = _previewHealth + BaseHealth();
    const int strength = _previewStrength + BaseStrength();
    const int defense = _previewDefense + BaseDefense();
    SetLabel(HealthText, std::to_string(health),
             health > ArmorHealth(c) + BaseHealth() ? PreviewFontColor : NormalFontColor);
    SetLabel(DefText, std::to_string(defense),
             defense > ArmorDefense(c) + BaseDefense() ? PreviewFontColor : NormalFontColor);
    SetLabel(StrText, std::to_string(strength),
             strength > ArmorStrength(c) + BaseStrength() ? PreviewFontColor : NormalFontColor);
}

// --- Selections

int ArmorUpgrader::CalculateNormalCost(int amount) const { return UnitPrice() * amount; }
int ArmorUpgrader::CalculateRareCost(int amount) const { return UnitPrice() * amount; }
int ArmorUpgrader::CalculateSuperRareCost(int amount) const { return UnitPrice() * amount; }

void ArmorUpgrader::RecomputeSelection() {
    // The sums are made in 64 bits and then clamped, so large selections stop at the largest int
    // instead of wrapping to a negative cost.
    const long long units = static_cast<long long>(_selectedNormalAmount) + _selectedRareAmount + _selectedSuperAmount;
    const long long exp = static_cast<long long>(_selectedNormalAmount) * NormalExpEarned +
                          static_cast<long long>(_selectedRareAmount) * RareExpEarned +
                          static_cast<long long>(_selectedSuperAmount) * SuperExpEarned;
    constexpr long long kMax = 2147483647LL;
    _cost = static_cast<int>(std::clamp(units * UnitPrice(), 0LL, kMax));
    _expEarned = static_cast<int>(std::clamp(exp, 0LL, kMax));
}

// amount is a change to the selection, not a new total, and 0 just refreshes the widgets. A
// negative change stops at zero.
void ArmorUpgrader::UpdateTier(const Tier& tier, int amount) {
    *tier.selected = std::max(0, *tier.selected + amount);
    // Must come before PreviewStatus, which reads the cost and experience computed here.
    RecomputeSelection();
    PreviewStatus();
    SetLabel(tier.selectedText, std::to_string(*tier.selected));
    SetInteractable(tier.minButton, *tier.selected > 0);
    // The plus button goes off once everything owned is selected, and comes back when a unit is
    // taken away.
    SetInteractable(tier.plusButton, *tier.selected < tier.owned);
}

void ArmorUpgrader::MaxTier(const Tier& tier) {
    if (*tier.selected == tier.owned) return;
    *tier.selected = 0;
    // With this tier at zero, _expEarned holds only what the other tiers give, so need is what is
    // left for this one to fill.
    RecomputeSelection();
    const PlayerData* r = Record();
    const int need = std::max(0, _maxExp - _expEarned - (r ? r->ArmorExp : 0));
    // Guards the division below against a tier that gives no experience.
    const int perUnit = std::max(1, tier.expPerUnit);
    // Rounded up so the last unit reaches the cap even if part of it is wasted: a need of 950 at
    // 300 per unit takes 4 units, if that many are owned.
    const int count = std::min(CeilToInt(static_cast<float>(need) / static_cast<float>(perUnit)), tier.owned);
    UpdateTier(tier, count);
}

void ArmorUpgrader::UpdateNormalAmount(int amount) { UpdateTier(NormalTier(), amount); }
void ArmorUpgrader::UpdateRareAmount(int amount) { UpdateTier(RareTier(), amount); }
void ArmorUpgrader::UpdateSuperAmount(int amount) { UpdateTier(SuperTier(), amount); }
void ArmorUpgrader::MaxNormalAmount() { MaxTier(NormalTier()); }
void ArmorUpgrader::MaxRareAmount() { MaxTier(RareTier()); }
void ArmorUpgrader::MaxSuperAmount() { MaxTier(SuperTier()); }

void ArmorUpgrader::ClearSelection() {
    // All three counters are zeroed before the first refresh, because each refresh recomputes from
    // all of them.
    _selectedNormalAmount = 0;
    _selectedRareAmount = 0;
    _selectedSuperAmount = 0;
    _expEarned = 0;
    _previewHealth = 0;
    _previewStrength = 0;
    _previewDefense = 0;
    _cost = 0;
    // A change of 0 redraws the tier's label and buttons and the preview; the preview values
    // become those of the stored level again, unless it is the top one.
    UpdateNormalAmount(0);
    UpdateRareAmount(0);
    UpdateSuperAmount(0);
}

// --- Upgrade

void ArmorUpgrader::Upgrade() {
    // A second press would overwrite _pending before the first upgrade had been written.
    if (_upgrading) {
        eng::Log::Warning("ArmorUpgrader on '" + gameObject().name +
                          "': an upgrade is still filling; press again once it has finished");
        return;
    }
    if (_expEarned < 1) return;
    PlayerData* r = Record();
    if (!r) {
        eng::Log::Warning("ArmorUpgrader on '" + gameObject().name + "': no DataManager, so nothing can be upgraded");
        return;
    }
    // Having exactly the cost is enough. A refusal leaves the selection in place, so the player
    // can reduce it.
    if (r->Money < _cost) {
        const bool indonesian = eng::Localization::CurrentLanguage() == "Indonesian";
        ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
        if (!windows) {
            eng::Log::Warning("ArmorUpgrader on '" + gameObject().name +
                              "': not enough gold, and no ModalWindowManager to say so");
            return;
        }
        windows->Message(indonesian ? "Gold Tidak Cukup" : "Insufficient Gold",
                         indonesian ? "Kamu tidak memiliki Gold yang cukup untuk <I>upgrade</I>."
                                    : "You don't have enough Gold to upgrade.",
                         true, nullptr, -1, true);
        return;
    }
    // The preview may have hidden the main fill, and the animation needs it; the labels also
    // return to stored values so that counting starts from there.
    SetMainFillShown(true);
    UpdateMainUI();
    const int e0 = r->ArmorExp;
    const int l0 = r->ArmorLevel;
    if (l0 >= MaxLevel) return;

    // On the straight curve, 9800 stored and 300 selected gives a total of 9900, and so a gain of
    // 100.
    const int total = std::min(_expEarned + e0, _maxExp);
    // A selection that the cap leaves nothing of (or a stored experience past the cap)
    // would fill nothing and divide by zero below.
    if (total - e0 < 1) return;

    // Raised only after every check has passed, so each start belongs to a fill that is really
    // scheduled.
    OnUpgradeStart.Invoke();
    AudioManager::PlayIfPresent("Progress Bar");
    _expEarned = total - e0;
    // A first estimate, which ScheduleFill replaces with the last level it passes. They differ on
    // an exact hit: from 250 to 400 the curve says level 4, but passing the end of level 4 leaves
    // the armor at level 5.
    int levelToWrite = std::max(1, eng::Mathf::Clamp(CurveLevel(total), 1, MaxLevel));
    ScheduleFill(e0, l0, _expEarned, levelToWrite);
    levelToWrite = std::min(levelToWrite, MaxLevel);

    // A copy of everything Commit needs, so changes to the selection during the fill do not alter
    // what is paid or gained. The preview values come from the last PreviewStatus call.
    _pending = Pending{_expEarned,       _cost,     _previewHealth,        _previewStrength, _previewDefense,
                       levelToWrite,     l0,        _selectedNormalAmount, _selectedRareAmount,
                       _selectedSuperAmount};
    _upgrading = true;
    eng::Ref<ArmorUpgrader> self(this);
    // The callback runs later, so it tests self before using the component.
    eng::tween::DelayedCall(ExpFillDuration, [self] {
        if (self) self->Commit();
    }).SetTarget(&gameObject());
}

// Queues the whole animation at once: each pass of the loop handles one level and starts after the
// earlier ones through a growing delay. gain must be at least 1, which Upgrade ensures. The final
// level comes back through levelToWrite.
void ArmorUpgrader::ScheduleFill(int startExp, int startLevel, int gain, int& levelToWrite) {
    // Seconds per experience point, which keeps the speed even across levels: 2 seconds for a gain
    // of 200 means a gap of 50 fills in half a second.
    const float k = ExpFillDuration / static_cast<float>(gain);
    int current = startExp;
    int top = Threshold(startLevel);
    int low = LowerBound(startLevel);
    float delay = 0.0f;
    int t = 0;
    int rest = gain;
    eng::Ref<ArmorUpgrader> self(this);
    eng::Object* target = &gameObject();
    // Each pass passes a level; there are no more levels than MaxLevel, even on a curve
    // whose thresholds do not rise.
    while (rest > 0 && startLevel + t < MaxLevel) {
        // Experience left to the end of this level. It is 0 when the start lies exactly on the
        // threshold, and the level is then passed at once.
        const int gap = top - current;
        float span = k * static_cast<float>(gap);
        if (rest >= gap) {
            // More remains after this level, so the bar runs to its end and the next pass
            // continues from the threshold.
            if (rest > gap) {
                if (ProgressBar) {
                    ProgressBar->PreviewValue(1, 1, span * static_cast<float>(t));
                    ProgressBar->UpdateValue(top - low, top - low, static_cast<float>(current - low), span, delay);
                }
                eng::tween::Value(static_cast<float>(gap), 0.0f, span,
                                  [self](float v) {
                                      if (self) SetLabel(self->NextExpText, std::to_string(static_cast<int>(v)));
                                  })
                    .SetDelay(delay)
                    .SetTarget(target)
                    .OnComplete([self] {
                        if (!self) return;
                        AudioManager::PlayIfPresent("Level Up");
                        if (self->UpgradeParticle) self->UpgradeParticle->Play();
                    });
                low = top;
                current = top;
                // t has not been advanced yet, so this is the end of the level just entered.
                top = Threshold(startLevel + 1 + t);
            } else {
                if (ProgressBar) {
                    ProgressBar->PreviewValue(1, 1, delay);
                    ProgressBar->UpdateValue(top - low, top - low, static_cast<float>(current - low), span, delay);
                }
                // The fill ends exactly on the cap, so no reset to an empty bar is queued and the
                // bar stays full.
                if (top >= _maxExp) {
                    SetLabel(NextExpText, "MAX");
                } else {
                    // The fill ends exactly on a threshold: once the bar is full it is emptied for
                    // the new level, and the label shows what that level needs.
                    const int nextNeed = Threshold(startLevel + 1 + t) - top;
                    eng::tween::Value(static_cast<float>(gap), 0.0f, span,
                                      [self](float v) {
                                          if (self) SetLabel(self->NextExpText, std::to_string(static_cast<int>(v)));
                                      })
                        .SetDelay(delay)
                        .SetTarget(target)
                        .OnComplete([self, nextNeed] {
                            if (!self) return;
                            SetLabel(self->NextExpText, std::to_string(nextNeed));
                            if (self->ProgressBar) {
                                self->ProgressBar->UpdateValue(0, 1, 0.0f, 0.0f, 0.0f);
                                self->ProgressBar->PreviewValue(0, 1, 0.0f);
                            }
                            AudioManager::PlayIfPresent("Level Up");
                            if (self->UpgradeParticle) self->UpgradeParticle->Play();
                        });
                    low = top;
                    current = top;
                    top = Threshold(startLevel + 1 + t);
                }
            }
            // The level reached at the end of this pass. The callback below captures it by value
            // because t moves on before it runs.
            const int n = startLevel + 1 + t;
            levelToWrite = n;
            rest -= gap;
            // Added before the call below, so the stats change when this level's fill ends, not
            // when it starts.
            delay += span;
            ++t;
            eng::tween::DelayedCall(delay, [self, n] {
                if (!self) return;
                self->ShowStats(n, self->ArmorHealth(n) + self->BaseHealth(), self->ArmorStrength(n) + self->BaseStrength(),
                                self->ArmorDefense(n) + self->BaseDefense());
            }).SetTarget(target);
        } else {
            // The gain runs out inside this level. With 20 left at 400 and a threshold of 500, the
            // bar goes from 0 to 20 of 100.
            const int end = current + rest;
            // k times gain is the full ExpFillDuration, so a gain much smaller than the gap does
            // not stretch the fill beyond it.
            span = std::min(span, k * static_cast<float>(gain));
            if (ProgressBar) {
                ProgressBar->PreviewValue(end - low, top - low, delay);
                ProgressBar->UpdateValue(end - low, top - low, static_cast<float>(current - low), span, delay);
            }
            // The label counts down from the whole gap to what is still missing, here from 100 to
            // 80.
            eng::tween::Value(static_cast<float>(gap), static_cast<float>(top - end), span,
                              [self](float v) {
                                  if (self) SetLabel(self->NextExpText, std::to_string(static_cast<int>(v)));
                              })
                .SetDelay(delay)
                .SetTarget(target)
                .OnComplete([self] {
                    if (self && self->ProgressBar) self->ProgressBar->PreviewValue(0, 1, 0.0f);
                });
            break;
        }
    }
}

void ArmorUpgrader::Commit() {
    // Cleared before the record check, so a missing record does not block later upgrades.
    _upgrading = false;
    PlayerData* r = Record();
    if (!r) return;
    const Pending p = _pending;
    // The gain was already capped in Upgrade, so the stored experience is not pushed past the cap
    // by this sum.
    r->ArmorExp += p.gain;
    r->Money -= p.cost;
    // Only the armor's own share is stored; the character's base is added again whenever stats are
    // shown.
    r->EquipmentStatus.MaxHealth = p.health;
    r->EquipmentStatus.Strength = p.strength;
    r->EquipmentStatus.Defense = p.defense;
    r->ArmorLevel = p.level;
    // The first argument picks the tier: 0 normal, 1 rare, 2 super.
    r->RemoveMaterial(0, p.normal);
    r->RemoveMaterial(1, p.rare);
    r->RemoveMaterial(2, p.super);
    // Reported only once the upgrade is written; the milestone names the level it left.
    if (QuestManager* quests = QuestManager::TryGetInstance()) {
        quests->UpdateQuest("Upgrade Equipment", 1);
        quests->UpdateAchievement("Upgrade Equipment Milestone", p.levelBefore, p.levelBefore, false);
    }
    if (DataManager* data = DataManager::TryGetInstance()) data->NotifyDataUpdate();
    // Runs after the record is written, so the refreshed buttons and preview use the new level and
    // the reduced material counts.
    ClearSelection();
    UpdateAmountUI();
    // Raised last, when the data and widgets already show the finished upgrade.
    OnUpgradeFinish.Invoke();
}

void ArmorUpgrader::ReturnToHome() {
    // Without a scene loader the call does nothing.
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadSceneAsync("Home");
}

// Exposes the settings, widgets and callable actions by name; the selection, the preview values
// and the pending upgrade stay out because they are working state that is rebuilt at run time.
void ArmorUpgrader::Reflect(eng::TypeBuilder<ArmorUpgrader>& t) {
    t.Field("MaxLevel", &ArmorUpgrader::MaxLevel)
        .Field("MaxExp", &ArmorUpgrader::MaxExp)
        .Field("NormalExpEarned", &ArmorUpgrader::NormalExpEarned)
        .Field("RareExpEarned", &ArmorUpgrader::RareExpEarned)
        .Field("SuperExpEarned", &ArmorUpgrader::SuperExpEarned)
        .Field("ExpFillDuration", &ArmorUpgrader::ExpFillDuration)
        .Field("BaseCharacterData", &ArmorUpgrader::BaseCharacterData)
        .Field("EquipmentIcon", &ArmorUpgrader::EquipmentIcon)
        .Field("UpgradeParticle", &ArmorUpgrader::UpgradeParticle)
        .Field("HPGrowth", &ArmorUpgrader::HPGrowth)
        .Field("StrGrowth", &ArmorUpgrader::StrGrowth)
        .Field("DefGrowth", &ArmorUpgrader::DefGrowth)
        .Field("ExpGrowth", &ArmorUpgrader::ExpGrowth)
        .Field("LevelText", &ArmorUpgrader::LevelText)
        .Field("HealthText", &ArmorUpgrader::HealthText)
        .Field("NormalFontColor", &ArmorUpgrader::NormalFontColor)
        .Field("PreviewFontColor", &ArmorUpgrader::PreviewFontColor)
        .Field("StrText", &ArmorUpgrader::StrText)
        .Field("DefText", &ArmorUpgrader::DefText)
        .Field("NextExpText", &ArmorUpgrader::NextExpText)
        .Field("NormalAmountText", &ArmorUpgrader::NormalAmountText)
        .Field("RareAmountText", &ArmorUpgrader::RareAmountText)
        .Field("SuperRareAmountText", &ArmorUpgrader::SuperRareAmountText)
        .Field("SelectedNormalText", &ArmorUpgrader::SelectedNormalText)
        .Field("SelectedRareText", &ArmorUpgrader::SelectedRareText)
        .Field("SelectedSuperRareText", &ArmorUpgrader::SelectedSuperRareText)
        .Field("CurrentCostText", &ArmorUpgrader::CurrentCostText)
        .Field("NormalMinButton", &ArmorUpgrader::NormalMinButton)
        .Field("NormalPlusButton", &ArmorUpgrader::NormalPlusButton)
        .Field("RareMinButton", &ArmorUpgrader::RareMinButton)
        .Field("RarePlusButton", &ArmorUpgrader::RarePlusButton)
        .Field("SuperMinButton", &ArmorUpgrader::SuperMinButton)
        .Field("SuperPlusButton", &ArmorUpgrader::SuperPlusButton)
        .Field("ProgressBar", &ArmorUpgrader::ProgressBar)
        .Field("OnUpgradeStart", &ArmorUpgrader::OnUpgradeStart)
        .Field("OnUpgradeFinish", &ArmorUpgrader::OnUpgradeFinish)
        .Method("InitializeButton", &ArmorUpgrader::InitializeButton)
        .Method("UpdateMainUI", &ArmorUpgrader::UpdateMainUI)
        .Method("UpdateAmountUI", &ArmorUpgrader::UpdateAmountUI)
        .Method("PreviewStatus", &ArmorUpgrader::PreviewStatus)
        .Method("UpdateNormalAmount", &ArmorUpgrader::UpdateNormalAmount)
        .Method("UpdateRareAmount", &ArmorUpgrader::UpdateRareAmount)
        .Method("UpdateSuperAmount", &ArmorUpgrader::UpdateSuperAmount)
        .Method("MaxNormalAmount", &ArmorUpgrader::MaxNormalAmount)
        .Method("MaxRareAmount", &ArmorUpgrader::MaxRareAmount)
        .Method("MaxSuperAmount", &ArmorUpgrader::MaxSuperAmount)
        .Method("ClearSelection", &ArmorUpgrader::ClearSelection)
        .Method("Upgrade", &ArmorUpgrader::Upgrade)
        .Method("ReturnToHome", &ArmorUpgrader::ReturnToHome);
}

ENG_REGISTER(ArmorUpgrader, eng::Behaviour)

}  // namespace game
