#pragma once
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/core/ItemPack.h"
#include "game/core/int2.h"
#include "game/stages/ExplorationDialogue.h"
#include "game/stages/ItemDrop.h"
#include "game/stages/RoundSpawnerData.h"
#include "game/stages/SlotSectorData.h"
#include "game/stages/SpawnerData.h"
#include "game/stages/StoryItemToSpawn.h"
#include "game/stages/TrapData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The authored definition of one stage: where it sits in the zone and the story, what it
// drops, its music, bundles, dialogues and traps, how each round spawns, which objectives
// are scored and what a clear earns. The day and the night variant are two assets. Nothing
// changes one at run time.
class StageData : public eng::DataAsset {
public:
    int ZoneId = 0;
    std::string StageName;
    int MinStory = 0;  // offered while the story progression is inside MinStory..MaxStory
    int MaxStory = 0;
    int MinKnightRank = 0;
    int StageId = 0;     // counted from 0; negative: a stage the knight cannot lose, with no score
    int StageLevel = 0;  // level of the fighters that have none of their own
    int2 MoneyDropRange;
    int2 ItemDropLevel;  // not read: the run's item level range is the level manager's
    int2 ChestMoneyDrop;
    int2 BoxMoneyDrop;
    int TreasureChestChance = 0;  // percent, per attempt
    int TreasureChestAmount = 0;  // attempts
    int IrregularEnemyChance = 0;  // percent
    std::vector<ItemDrop> ChestDropList;
    std::vector<ItemDrop> BoxDropList;
    std::string StageEnvironmentName;  // placed from bundle "stage"
    int BonusStr = 0;  // added to the knight's Strength at set-up
    int BonusDef = 0;  // added to the knight's Defense at set-up
    bool NoSoulEssence = false;
    int FireOrbChance = 0;
    int IceOrbChance = 0;
    int WindOrbChance = 0;
    int EarthOrbChance = 0;
    int DarkOrbChance = 0;
    int LightOrbChance = 0;
    int MaxOrbPerElementSpawned = 2;
    std::vector<StoryItemToSpawn> StoryObjectList;
    std::vector<ExplorationDialogue> DialogueList;
    std::string BGMName;
    std::string BossBGMName;  // its clips are this + " Intro" and " Loop"; empty: no boss music
    std::string EnemyBundleName;
    std::vector<SlotSectorData> SlotSectorDataList;
    std::vector<int> StoryAccessList;
    std::vector<TrapData> TrapList;
    std::vector<int> AppearEnemyList;
    std::vector<int> AppearFamiliarList;
    std::vector<int> ObtainableItemList;
    std::string WildFamiliarBundleName;
    SpawnerData FamiliarSpawnData;
    std::vector<RoundSpawnerData> RoundSpawnerDataList;  // one per round
    std::vector<SpawnerData> SpawnerDataList;
    float ClearTimeTarget = 0.0f;  // seconds
    int SimultaneousKillTarget = 0;
    int DamageTakenTarget = 0;
    int HighestComboTarget = 0;
    bool EvaluateClearTime = false;
    bool EvaluateKill = false;
    bool EvaluateDamageTaken = false;
    bool EvaluateCombo = false;
    bool EvaluateNoUltimate = false;
    int BaseRankPointReward = 0;  // per enemy of the stage
    int BossRankPointReward = 0;  // once per clear
    std::vector<ItemPack> HighestRewardList;  // not read
    std::vector<ItemPack> MediumRewardList;   // not read
    std::vector<ItemPack> LowestRewardList;   // not read

    // The name of the first row of this story step, empty when none.
    std::string GetDialogueBeforeExploration(int storyProgression) const;
    std::string GetDialogueMidExploration(int storyProgression) const;
    std::string GetDialogueAfterExploration(int storyProgression) const;
    std::string GetDialogueBeforeBoss(int storyProgression) const;
    std::string GetDialogueAfterBoss(int storyProgression) const;

    // A target equal to the time or the damage fails; kills and combo pass from the target on.
    bool ReachTargetClearTime(float clearTime) const { return EvaluateClearTime && clearTime < ClearTimeTarget; }
    bool ReachTargetKill(int simulKill) const { return EvaluateKill && simulKill >= SimultaneousKillTarget; }
    bool ReachDamageTaken(int totalDamage) const { return EvaluateDamageTaken && totalDamage < DamageTakenTarget; }
    bool ReachTargetCombo(int highestCombo) const { return EvaluateCombo && highestCombo >= HighestComboTarget; }

    // One line per scored objective, in the current language: clear time, combo, damage
    // taken, no ultimate, simultaneous kill.
    std::vector<std::string> GetObjectiveLines() const;

    static void Reflect(eng::TypeBuilder<StageData>& t);

private:
    const ExplorationDialogue* FindDialogueRow(int storyProgression) const;
};

}  // namespace game
