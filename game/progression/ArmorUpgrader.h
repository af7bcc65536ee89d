#pragma once
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio_ui/ProgressBarWithPreview.h"
#include "game/core/CharacterData.h"

namespace game {

// The armor upgrade screen: materials of three tiers buy armor experience for gold; the
// level, stats and experience bar preview the selection, and an upgrade fills the bar
// level by level before the result is written to the save.
class ArmorUpgrader : public eng::Behaviour {
public:
    int MaxLevel = 50;
    int MaxExp = 1000;  // experience at the end of the curve
    int NormalExpEarned = 100;
    int RareExpEarned = 200;
    int SuperExpEarned = 300;
    float ExpFillDuration = 2.0f;
    eng::AssetRef<CharacterData> BaseCharacterData;
    eng::Ref<eng::Image> EquipmentIcon;
    eng::Ref<eng::ParticleSystem> UpgradeParticle;
    eng::AnimationCurve HPGrowth;
    eng::AnimationCurve StrGrowth;
    eng::AnimationCurve DefGrowth;
    eng::AnimationCurve ExpGrowth;
    eng::Ref<eng::Text> LevelText;
    eng::Ref<eng::Text> HealthText;
    eng::Color NormalFontColor = eng::Color(1, 1, 1, 1);
    eng::Color PreviewFontColor = eng::Color(0, 1, 0, 1);
    eng::Ref<eng::Text> StrText;
    eng::Ref<eng::Text> DefText;
    eng::Ref<eng::Text> NextExpText;
    eng::Ref<eng::Text> NormalAmountText;
    eng::Ref<eng::Text> RareAmountText;
    eng::Ref<eng::Text> SuperRareAmountText;
    eng::Ref<eng::Text> SelectedNormalText;
    eng::Ref<eng::Text> SelectedRareText;
    eng::Ref<eng::Text> SelectedSuperRareText;
    eng::Ref<eng::Text> CurrentCostText;
    eng::Ref<eng::Button> NormalMinButton;
    eng::Ref<eng::Button> NormalPlusButton;
    eng::Ref<eng::Button> RareMinButton;
    eng::Ref<eng::Button> RarePlusButton;
    eng::Ref<eng::Button> SuperMinButton;
    eng::Ref<eng::Button> SuperPlusButton;
    eng::Ref<ProgressBarWithPreview> ProgressBar;
    eng::EventList<> OnUpgradeStart;
    eng::EventList<> OnUpgradeFinish;

    void OnEnable() override;

    void InitializeButton();
    void UpdateMainUI();
    void UpdateAmountUI();
    void PreviewStatus();
    void UpdateNormalAmount(int amount);
    void UpdateRareAmount(int amount);
    void UpdateSuperAmount(int amount);
    void MaxNormalAmount();
    void MaxRareAmount();
    void MaxSuperAmount();
    int CalculateNormalCost(int amount) const;
    int CalculateRareCost(int amount) const;
    int CalculateSuperRareCost(int amount) const;
    void ClearSelection();
    void Upgrade();
    void ReturnToHome();
    float GetCurveTimeForValue(const eng::AnimationCurve& curveToCheck, float value, int accuracy) const;

    // Kept for the scene's bindings; nothing in the game calls them.
    static int PreviewHealthNormal(int amount) { return amount; }
    static int PreviewHealthRare(int amount) { return 2 * amount; }
    static int PreviewHealthSuper(int amount) { return 4 * amount; }
    static int PreviewDefNormal(int amount) { return 3 * amount; }
    static int PreviewDefRare(int amount) { return 5 * amount; }
    static int PreviewDefSuper(int amount) { return 7 * amount; }

    // The experience curve's maths, on the current ExpGrowth, MaxLevel and MaxExp.
    int CurveLevel(int exp) const;
    int Threshold(int level) const;       // experience at which the curve reaches level / MaxLevel
    int DisplayLevel(int exp) const;      // a value on a threshold already shows the next level
    int LowerBound(int level) const;
    int UnitPrice() const;                // gold per unit, from the stored experience
    int ArmorHealth(int level) const;
    int ArmorStrength(int level) const;
    int ArmorDefense(int level) const;

    int SelectedNormalAmount() const { return _selectedNormalAmount; }
    int SelectedRareAmount() const { return _selectedRareAmount; }
    int SelectedSuperAmount() const { return _selectedSuperAmount; }
    int Cost() const { return _cost; }
    int ExpEarned() const { return _expEarned; }
    int ExpCap() const { return _maxExp; }
    int PreviewHealth() const { return _previewHealth; }
    int PreviewStrength() const { return _previewStrength; }
    int PreviewDefense() const { return _previewDefense; }
    bool IsUpgrading() const { return _upgrading; }

    static void Reflect(eng::TypeBuilder<ArmorUpgrader>& t);

private:
    struct Tier;
    void UpdateTier(const Tier& tier, int amount);
    void MaxTier(const Tier& tier);
    Tier NormalTier();
    Tier RareTier();
    Tier SuperTier();
    // Cost and experience follow from the three selections, never from running sums.
    void RecomputeSelection();
    void ShowStats(int level, int health, int strength, int defense);
    void SetMainFillShown(bool shown);
    int BaseHealth() const;
    int BaseStrength() const;
    int BaseDefense() const;
    void ScheduleFill(int startExp, int startLevel, int gain, int& levelToWrite);
    void Commit();

    int _selectedNormalAmount = 0;
    int _selectedRareAmount = 0;
    int _selectedSuperAmount = 0;
    int _maxHealth = 0;
    int _defense = 0;
    int _previewHealth = 0;
    int _previewStrength = 0;
    int _previewDefense = 0;
    int _cost = 0;
    int _expEarned = 0;
    int _maxExp = 0;
    int _knightRank = 1;

    // What a pressed upgrade commits: taken at the press, so nothing done meanwhile
    // changes what is written.
    struct Pending {
        int gain = 0;
        int cost = 0;
        int health = 0, strength = 0, defense = 0;
        int level = 1;
        int levelBefore = 1;
        int normal = 0, rare = 0, super = 0;
    };
    bool _upgrading = false;
    Pending _pending;
};

}  // namespace game
