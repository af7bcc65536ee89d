/*
 * Holds the logic of a stage's data asset: finding the dialogue for a story step and wording the
 * stage's objectives. The five dialogue getters share FindDialogueRow and differ only in the
 * column they return. GetObjectiveLines turns the Evaluate flags and their targets into text in
 * the current language. Reflect lists the asset's fields by name, and none of the queries changes
 * the asset.
 */
#include "game/stages/StageData.h"

#include <cstdio>

#include "engine/platform/Localization.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// Searches DialogueList from the front for an exact StoryId, so a step between two listed ones
// finds nothing. The pointer leads into the list itself and holds only as long as the list is not
// changed.
const ExplorationDialogue* StageData::FindDialogueRow(int storyProgression) const {
    for (const ExplorationDialogue& row : DialogueList) {
        if (row.StoryId == storyProgression) return &row;  // the first row of a step wins
    }
    return nullptr;
}

// Returns a copy of the text, or an empty string when no row fits the step. A row whose own text
// is empty gives the same answer, so a caller cannot tell the two apart.
std::string StageData::GetDialogueBeforeExploration(int storyProgression) const {
    const ExplorationDialogue* row = FindDialogueRow(storyProgression);
    return row ? row->DialogueBeforeExploration : std::string();
}

// Uses the same row as the other getters for a given step, so the texts of one step always come
// from a single entry.
std::string StageData::GetDialogueMidExploration(int storyProgression) const {
    const ExplorationDialogue* row = FindDialogueRow(storyProgression);
    return row ? row->DialogueMidExploration : std::string();
}

// A step without a row is a normal case here and yields an empty string, not an error.
std::string StageData::GetDialogueAfterExploration(int storyProgression) const {
    const ExplorationDialogue* row = FindDialogueRow(storyProgression);
    return row ? row->DialogueAfterExploration : std::string();
}

// The boss texts sit in the same row as the exploration texts, so one StoryId selects them all.
std::string StageData::GetDialogueBeforeBoss(int storyProgression) const {
    const ExplorationDialogue* row = FindDialogueRow(storyProgression);
    return row ? row->DialogueBeforeBoss : std::string();
}

// The null test must come before the column is read, as FindDialogueRow returns null for an
// unlisted step.
std::string StageData::GetDialogueAfterBoss(int storyProgression) const {
    const ExplorationDialogue* row = FindDialogueRow(storyProgression);
    return row ? row->DialogueAfterBoss : std::string();
}

namespace {

// Minutes in the general format: up to seven significant digits, no trailing zeros.
std::string Minutes(float seconds) {
    // Dividing by a float keeps the fraction: 150 seconds become "2.5", 180 become "3" and 100
    // become "1.666667".
    const float minutes = seconds / 60.0f;
    // Seven significant digits, a sign, a point and an exponent fit well within 32 characters, and
    // snprintf would cut off anything longer.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(minutes));
    return text;
}

}  // namespace

// Builds one line for each objective that is switched on, in a fixed order: clear time, combo,
// damage, no Ultimate, kills. Objectives that are off leave no gap, so a line's position does not
// tell which objective it is. With all flags off the list is empty.
std::vector<std::string> StageData::GetObjectiveLines() const {
    // The language name must match exactly; every other language gets the English text.
    const bool indonesian = eng::Localization::CurrentLanguage() == "Indonesian";
    std::vector<std::string> lines;
    if (EvaluateClearTime) {
        // ClearTimeTarget is held in seconds and shown in minutes, so a target of 150 reads "Clear
        // stage within 2.5 minutes".
        lines.push_back(indonesian ? "Selesaikan stage dalam " + Minutes(ClearTimeTarget) + " menit"
                                   : "Clear stage within " + Minutes(ClearTimeTarget) + " minutes");
    }
    if (EvaluateCombo) {
        const std::string n = std::to_string(HighestComboTarget);
        lines.push_back(indonesian ? "Mencapai " + n + " kombo serangan" : "Reach " + n + " hit combo");
    }
    if (EvaluateDamageTaken) {
        const std::string n = std::to_string(DamageTakenTarget);
        // The wording sets an exclusive limit: with a target of 500 the line asks for less than
        // 500.
        lines.push_back(indonesian ? "Menerima serangan kurang dari " + n : "Take less than " + n + " damages");
    }
    // The one objective without a number, so its flag alone decides the line.
    if (EvaluateNoUltimate) lines.push_back(indonesian ? "Tidak menggunakan Ultimate" : "No Ultimate attack");
    if (EvaluateKill) {
        const std::string n = std::to_string(SimultaneousKillTarget);
        lines.push_back(indonesian ? "Kalahkan " + n + " musuh secara bersamaan"
                                   : "Kill " + n + " enemies at the same time");
    }
    return lines;
}

// Each entry ties a name to a member, and a member added to the class stays out of reflection
// until it gets an entry here. The objective targets and their Evaluate flags are separate fields,
// so a target can hold a value while its objective is off.
void StageData::Reflect(eng::TypeBuilder<StageData>& t) {
    t.Field("ZoneId", &StageData::ZoneId)
        .Field("StageName", &StageData::StageName)
        .Field("MinStory", &StageData::MinStory)
        .Field("MaxStory", &StageData::MaxStory)
        .Field("MinKnightRank", &StageData::MinKnightRank)
        .Field("StageId", &StageData::StageId)
        .Field("StageLevel", &StageData::StageLevel)
        .Field("MoneyDropRange", &StageData::MoneyDropRange)
        .Field("ItemDropLevel", &StageData::ItemDropLevel)
        .Field("ChestMoneyDrop", &StageData::ChestMoneyDrop)
        .Field("BoxMoneyDrop", &StageData::BoxMoneyDrop)
        .Field("TreasureChestChance", &StageData::TreasureChestChance)
        .Field("TreasureChestAmount", &StageData::TreasureChestAmount)
        .Field("IrregularEnemyChance", &StageData::IrregularEnemyChance)
        .Field("ChestDropList", &StageData::ChestDropList)
        .Field("BoxDropList", &StageData::BoxDropList)
        .Field("StageEnvironmentName", &StageData::StageEnvironmentName)
        .Field("BonusStr", &StageData::BonusStr)
        .Field("BonusDef", &StageData::BonusDef)
        .Field("NoSoulEssence", &StageData::NoSoulEssence)
        .Field("FireOrbChance", &StageData::FireOrbChance)
        .Field("IceOrbChance", &StageData::IceOrbChance)
        .Field("WindOrbChance", &StageData::WindOrbChance)
        .Field("EarthOrbChance", &StageData::EarthOrbChance)
        .Field("DarkOrbChance", &StageData::DarkOrbChance)
        .Field("LightOrbChance", &StageData::LightOrbChance)
        .Field("MaxOrbPerElementSpawned", &StageData::MaxOrbPerElementSpawned)
        .Field("StoryObjectList", &StageData::StoryObjectList)
        .Field("DialogueList", &StageData::DialogueList)
        .Field("BGMName", &StageData::BGMName)
        .Field("BossBGMName", &StageData::BossBGMName)
        .Field("EnemyBundleName", &StageData::EnemyBundleName)
        .Field("SlotSectorDataList", &StageData::SlotSectorDataList)
        .Field("StoryAccessList", &StageData::StoryAccessList)
        .Field("TrapList", &StageData::TrapList)
        .Field("AppearEnemyList", &StageData::AppearEnemyList)
        .Field("AppearFamiliarList", &StageData::AppearFamiliarList)
        .Field("ObtainableItemList", &StageData::ObtainableItemList)
        .Field("WildFamiliarBundleName", &StageData::WildFamiliarBundleName)
        .Field("FamiliarSpawnData", &StageData::FamiliarSpawnData)
        .Field("RoundSpawnerDataList", &StageData::RoundSpawnerDataList)
        .Field("SpawnerDataList", &StageData::SpawnerDataList)
        .Field("ClearTimeTarget", &StageData::ClearTimeTarget)
        .Field("SimultaneousKillTarget", &StageData::SimultaneousKillTarget)
        .Field("DamageTakenTarget", &StageData::DamageTakenTarget)
        .Field("HighestComboTarget", &StageData::HighestComboTarget)
        .Field("EvaluateClearTime", &StageData::EvaluateClearTime)
        .Field("EvaluateKill", &StageData::EvaluateKill)
        .Field("EvaluateDamageTaken", &StageData::EvaluateDamageTaken)
        .Field("EvaluateCombo", &StageData::EvaluateCombo)
        .Field("EvaluateNoUltimate", &StageData::EvaluateNoUltimate)
        .Field("BaseRankPointReward", &StageData::BaseRankPointReward)
        .Field("BossRankPointReward", &StageData::BossRankPointReward)
        .Field("HighestRewardList", &StageData::HighestRewardList)
        .Field("MediumRewardList", &StageData::MediumRewardList)
        .Field("LowestRewardList", &StageData::LowestRewardList);
}

// StageData is registered as an asset with eng::DataAsset as its base, unlike RoundSpawnerData,
// which is registered as a plain struct. StageAutoplay loads it by name from a bundle.
ENG_REGISTER(StageData, eng::DataAsset)

}  // namespace game
