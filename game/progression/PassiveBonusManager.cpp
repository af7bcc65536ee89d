/*
 * Applies passive bonuses to the worn equipment's stats and lists the active ones in a panel. Each
 * change of the equipment runs CheckBonus, which takes off what the last pass added, tests the
 * authored bonuses against the current affinities, adds the values of those that are met and
 * rebuilds the effect lists. The _currentBonus totals remember what was added, and
 * _activedPassiveBonusIndex holds positions in PassiveBonusList, which the info button and the
 * panel rows rely on. ShowBonusInfo fills the panel with pooled rows, and HideBonusInfo gives them
 * back once the panel has closed.
 */
#include "game/progression/PassiveBonusManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/pool/Pool.h"
#include "engine/tween/Tweening.h"
#include "game/progression/CharacterEquipment.h"

namespace game {
namespace {

constexpr float kPanelTweenSeconds = 0.2f;

// Up to seven significant digits, as the panel prints speed and ultimate values (0.5, 10).
std::string FormatFloat(float value) {
    // The longest results, such as -1.234567e+38, take 13 characters, so 32 leaves ample room.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

// "[Name +5]" above 0, "[Name -5]" below, nothing at 0; `sign` goes between the name and
// a positive value, `suffix` after the number.
void AddPiece(std::string& text, const std::string& name, bool positive, bool negative, const std::string& number,
              const std::string& suffix = "", const std::string& negativeGap = " ") {
    if (positive) text += "[" + name + " +" + number + suffix + "]";
    else if (negative) text += "[" + name + negativeGap + number + suffix + "]";
}

// A negative number already carries its minus, so negativeGap only sets the spacing: -10 with an
// empty gap and a % suffix gives "[Energy Refill-10%]".
void AddIntPiece(std::string& text, const std::string& name, int value, const std::string& suffix = "",
                 const std::string& negativeGap = " ") {
    AddPiece(text, name, value >= 1, value < 0, std::to_string(value), suffix, negativeGap);
}

void AddFloatPiece(std::string& text, const std::string& name, float value) {
    AddPiece(text, name, value > 0.0f, value < 0.0f, FormatFloat(value));
}

}  // namespace

void PassiveBonusManager::OnEnable() {
    Singleton<PassiveBonusManager>::OnEnable();
    _currentBonusHealth = 0;
    _currentBonusEnergy = 0;
    _currentBonusSpeed = 0.0f;
    _currentBonusStr = 0;
    _currentBonusDef = 0;
    _currentBonusCR = 0;
    _currentBonusCM = 0;
    _currentBonusUlti = 0.0f;
    _currentBonusDash = 0.0f;
    _activedPassiveBonusIndex.clear();
    if (!Equipment) {
        eng::Log::Warning("PassiveBonusManager on '" + gameObject().name +
                          "' has no Equipment; passive bonuses are not evaluated until one is set");
        return;
    }
    Equipment->OnValueChange.Add(this, &PassiveBonusManager::CheckBonus);
    // The notice only reports later changes, so affinities already present are evaluated here.
    CheckBonus();
}

void PassiveBonusManager::OnDisable() {
    Singleton<PassiveBonusManager>::OnDisable();
    if (Equipment) Equipment->OnValueChange.Remove(this, &PassiveBonusManager::CheckBonus);
}

bool PassiveBonusManager::IsActive(int index) const {
    return std::find(_activedPassiveBonusIndex.begin(), _activedPassiveBonusIndex.end(), index) !=
           _activedPassiveBonusIndex.end();
}

// Recomputes the bonuses from scratch instead of tracking single changes. If Strength is 30 with
// 10 from the last pass, it drops to 20; a bonus now worth 15 makes it 35, and 15 is remembered
// for the next pass.
void PassiveBonusManager::CheckBonus() {
    if (!Equipment) return;
    CharacterEquipment& e = *Equipment;
    const int life = e.LifeAff, knowledge = e.KnowledgeAff, courage = e.CourageAff, endurance = e.EnduranceAff,
              control = e.ControlAff;

    // The old totals come off before anything is added; otherwise each call would stack the
    // bonuses once more.
    e.MaxHealth -= _currentBonusHealth;
    e.MaxEnergy -= _currentBonusEnergy;
    e.Speed -= _currentBonusSpeed;
    e.Strength -= _currentBonusStr;
    e.Defense -= _currentBonusDef;
    e.CriticalRate -= _currentBonusCR;
    e.CriticalMultiplier -= _currentBonusCM;
    e.UltimateBonusSkillValue -= _currentBonusUlti;
    e.DashChargeBonusValue -= _currentBonusDash;
    _currentBonusHealth = _currentBonusEnergy = _currentBonusStr = _currentBonusDef = _currentBonusCR =
        _currentBonusCM = 0;
    _currentBonusSpeed = _currentBonusUlti = _currentBonusDash = 0.0f;

    // Kept from the first loop for the status chances, which can be set only after the effect
    // lists have been rebuilt.
    std::vector<int> multiples(PassiveBonusList.size(), 0);
    for (size_t i = 0; i < PassiveBonusList.size(); ++i) {
        const PassiveBonus& bonus = PassiveBonusList[i];
        const int index = static_cast<int>(i);
        const bool met = bonus.RequirementFulfilled(life, knowledge, courage, endurance, control);
        const bool was = IsActive(index);
        // A bonus that was inactive and stays so needs no work, and its multiple remains 0.
        if (!met && !was) continue;
        const int n = bonus.ClampedMultiple(life, knowledge, courage, endurance, control);
        multiples[i] = n;
        if (!met) {
            // Only the index has to go: the values were already taken off with the totals above.
            std::erase(_activedPassiveBonusIndex, index);
            continue;
        }
        const PassiveBonusValues v = bonus.ValuesFor(n);
        // Each value goes to the equipment and to the matching total below. A stat added to only
        // one of them would not be taken off correctly on the next pass.
        e.MaxHealth += v.Health;
        e.MaxEnergy += v.Energy;
        e.Speed += v.Speed;
        e.Strength += v.Strength;
        e.Defense += v.Defense;
        e.CriticalRate += v.CriticalRate;
        e.CriticalMultiplier += v.CriticalMultiplier;
        e.UltimateBonusSkillValue += v.UltimateSkill;
        e.DashChargeBonusValue += v.DashRecover;
        _currentBonusHealth += v.Health;
        _currentBonusEnergy += v.Energy;
        _currentBonusSpeed += v.Speed;
        _currentBonusStr += v.Strength;
        _currentBonusDef += v.Defense;
        _currentBonusCR += v.CriticalRate;
        _currentBonusCM += v.CriticalMultiplier;
        _currentBonusUlti += v.UltimateSkill;
        _currentBonusDash += v.DashRecover;
        // Added only when newly met, so an index appears once. The order is that of activation,
        // not of PassiveBonusList, and the effects and panel rows follow it.
        if (!was) _activedPassiveBonusIndex.push_back(index);
    }

    // The effect lists are rebuilt from the active bonuses, so a bonus that ends cannot take
    // away an effect another active bonus still grants.
    e.StatusEffectList.clear();
    e.ResistanceList.clear();
    for (int index : _activedPassiveBonusIndex) {
        const PassiveBonus& bonus = PassiveBonusList[static_cast<size_t>(index)];
        for (const auto& status : bonus.StatusEffectBonuses) e.AddStatusEffect(status);
        for (StatusEffectType resistance : bonus.ResistanceBonuses) e.AddResistance(resistance);
    }
    // 10 % per multiple, whatever chance was authored.
    for (size_t i = 0; i < PassiveBonusList.size(); ++i) {
        // Multiple 3 sets a chance of 30. If two active bonuses share a status, the one later in
        // PassiveBonusList sets it last.
        if (multiples[i] < 1 || !IsActive(static_cast<int>(i))) continue;
        for (const auto& status : PassiveBonusList[i].StatusEffectBonuses) {
            e.UpdateStatusEffect(status.StatusType, multiples[i] * 10);
        }
    }
    ShowInfoButton();
}

void PassiveBonusManager::ShowInfoButton() {
    // ShowBonusInfo does nothing while no bonus is active, so the button is hidden then.
    if (InfoButton) InfoButton->gameObject().SetActive(!_activedPassiveBonusIndex.empty());
}

// Builds the bracketed list of effects with the same ClampedMultiple and ValuesFor calls as
// CheckBonus, for the affinities of this moment. Without Equipment the multiple is 0.
std::string PassiveBonusManager::GetBonusDescription(const PassiveBonus& passive) const {
    int n = 0;
    if (Equipment) {
        const CharacterEquipment& e = *Equipment;
        n = passive.ClampedMultiple(e.LifeAff, e.KnowledgeAff, e.CourageAff, e.EnduranceAff, e.ControlAff);
    }
    const PassiveBonusValues v = passive.ValuesFor(n);
    const float authoredUltimate = passive.BonusUltimateSkillValue * static_cast<float>(n);
    float ultimate = v.UltimateSkill;
    if (passive.IsScaled(n)) {
        // Without a percentage there is nothing to divide by: the sign comes from the
        // authored value times n.
        ultimate = passive.MultiplyValuePercent != 0
                       ? passive.BonusUltimateSkillValue / static_cast<float>(passive.MultiplyValuePercent) *
                             static_cast<float>(n)
                       : authoredUltimate;
    }
    std::string text;
    AddIntPiece(text, "Health", v.Health);
    AddIntPiece(text, "Energy Refill", v.Energy, "%", "");
    AddFloatPiece(text, "Speed", v.Speed);
    AddIntPiece(text, "Strength", v.Strength);
    AddIntPiece(text, "Defense", v.Defense);
    AddIntPiece(text, "Critical Rate", v.CriticalRate);
    AddIntPiece(text, "Critical Multiplier", v.CriticalMultiplier, "%");
    // The variable ultimate only chooses the sign; the number printed is the authored value times
    // n. An authored 5 with n = 3 and a percentage of 100 prints "[Ultimate Damage +15%]".
    AddPiece(text, "Ultimate Damage", ultimate > 0.0f, ultimate < 0.0f, FormatFloat(authoredUltimate), "%");
    for (const auto& status : passive.StatusEffectBonuses) {
        // Same 10 % per multiple as CheckBonus sets, so a change to one belongs in the other.
        text += "[Inflict " + StatusEffectTypeName(status.StatusType) + " " + std::to_string(n * 10) + "%]";
    }
    for (StatusEffectType resistance : passive.ResistanceBonuses) {
        text += "[Resist " + StatusEffectTypeName(resistance) + "]";
    }
    return text;
}

// Gives the rows back to the pool. Clearing the list afterwards keeps a second call from
// despawning the same rows twice.
void PassiveBonusManager::ReturnRows() {
    for (const auto& row : _tempDescriptionList) {
        if (row) eng::Pool::Despawn(row.get());
    }
    _tempDescriptionList.clear();
}

void PassiveBonusManager::ShowBonusInfo() {
    if (_activedPassiveBonusIndex.empty() || !DescriptionParent) return;
    eng::GameObject& panel = DescriptionParent->gameObject();
    panel.SetActive(true);
    eng::tween::KillTarget(&panel);
    // Starts flat, so the panel unfolds from zero height to full height in 0.2 seconds.
    panel.transform().SetLocalScale(eng::Vector3(1, 0, 1));
    eng::tween::Scale(panel.transform(), eng::Vector3(1, 1, 1), kPanelTweenSeconds);
    // A panel opened again without being closed first gives its rows back before new ones.
    ReturnRows();
    if (!BonusDescriptionPrefab) {
        eng::Log::Warning("PassiveBonusManager on '" + gameObject().name +
                          "' has no BonusDescriptionPrefab; the panel shows no rows until one is set");
        return;
    }
    const bool indonesian = eng::Localization::CurrentLanguage() == "Indonesian";
    for (int index : _activedPassiveBonusIndex) {
        const PassiveBonus& bonus = PassiveBonusList[static_cast<size_t>(index)];
        // Without a content object the rows are spawned at the origin with no parent.
        eng::Transform* content = BonusDescriptionContent ? &BonusDescriptionContent->transform() : nullptr;
        PassiveBonusDescription* row =
            eng::Pool::Spawn(*BonusDescriptionPrefab, content ? content->position() : eng::Vector3(), std::nullopt,
                             content);
        if (!row) continue;
        // Set explicitly, so that the row does not depend on the scale it comes out of the pool
        // with.
        row->transform().SetLocalScale(eng::Vector3(1, 1, 1));
        _tempBonusDescription = &row->gameObject();
        // Local copies, because they may be multiplied below and the authored bonus must stay as
        // it is.
        int life = bonus.LifeAffRequirement, knowledge = bonus.KnowledgeAffRequirement,
            courage = bonus.CourageAffRequirement, endurance = bonus.EnduranceAffRequirement,
            control = bonus.ControlAffRequirement;
        if (Equipment) {
            const CharacterEquipment& e = *Equipment;
            const int n =
                bonus.ClampedMultiple(e.LifeAff, e.KnowledgeAff, e.CourageAff, e.EnduranceAff, e.ControlAff);
            // The badges show what the scaled multiple takes: a requirement of 3 at n = 2 reads 6.
            // At unscaled multiples the authored requirement stays.
            if (n > 0 && bonus.IsScaled(n)) {
                life *= n;
                knowledge *= n;
                courage *= n;
                endurance *= n;
                control *= n;
            }
        }
        // Only the authored sentence follows the language; the effect list on the next line is in
        // English either way.
        const std::string description =
            (indonesian ? bonus.DescriptionBahasa : bonus.Description) + "\n" + GetBonusDescription(bonus);
        row->ShowInfo(bonus.BonusName, description, life, courage, endurance, knowledge, control);
        // Remembered so that ReturnRows can find it again.
        _tempDescriptionList.emplace_back(&row->gameObject());
    }
}

// Folds the panel to zero height and cleans up only when the tween completes, so the rows stay
// visible while it closes.
void PassiveBonusManager::HideBonusInfo() {
    if (!DescriptionParent) return;
    eng::GameObject& panel = DescriptionParent->gameObject();
    eng::tween::KillTarget(&panel);
    // The callback runs later, when the panel or this manager may be gone, so it holds Refs and
    // checks each before use.
    eng::Ref<eng::GameObject> panelRef(&panel);
    eng::Ref<PassiveBonusManager> self(this);
    eng::tween::Scale(panel.transform(), eng::Vector3(1, 0, 1), kPanelTweenSeconds).OnComplete([self, panelRef] {
        if (panelRef) panelRef->SetActive(false);
        if (self) self->ReturnRows();
    });
}

// The last three entries make the methods reachable by name. The running totals and the active
// list are left out, as they are rebuilt at run time.
void PassiveBonusManager::Reflect(eng::TypeBuilder<PassiveBonusManager>& t) {
    using M = PassiveBonusManager;
    t.Field("PassiveBonusList", &M::PassiveBonusList)
        .Field("Equipment", &M::Equipment)
        .Field("InfoButton", &M::InfoButton)
        .Field("DescriptionParent", &M::DescriptionParent)
        .Field("BonusDescriptionPrefab", &M::BonusDescriptionPrefab)
        .Field("BonusDescriptionContent", &M::BonusDescriptionContent)
        .Method("CheckBonus", &M::CheckBonus)
        .Method("ShowBonusInfo", &M::ShowBonusInfo)
        .Method("HideBonusInfo", &M::HideBonusInfo);
}

ENG_REGISTER(PassiveBonusManager, eng::Behaviour)

}  // namespace game
