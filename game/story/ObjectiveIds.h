#pragma once
#include <string>

namespace game {

// Every objective id the game reports, built in one place: the story tracker and the quest
// manager compare them exactly, so a reporter and an authored goal must spell them alike.
// Numbers are plain decimal, without leading zeros.
struct ObjectiveIds {
    static std::string Tutorial(int tutorialId) { return "Tutorial " + std::to_string(tutorialId); }
    static std::string Stage(int zoneId, int stageId, bool night) {
        return "Stage " + std::to_string(zoneId) + " " + std::to_string(stageId) + (night ? " Night" : "");
    }
    static std::string SeeStoryQuest(const std::string& questId) { return "See Story Quest " + questId; }
    static std::string CollectReward(const std::string& questId) { return "Collect Reward " + questId; }

    static constexpr const char* SellAbyssalItem = "Sell Abyssal Item";
    static constexpr const char* UpgradeEquipment = "Upgrade Equipment";
    static constexpr const char* UpgradeEquipmentMilestone = "Upgrade Equipment Milestone";
    static constexpr const char* LevelUpRadoroVud = "Level Up Radoro Vud";
    static constexpr const char* KnightRank = "Knight Rank";
    static constexpr const char* SRank = "S Rank";
    static constexpr const char* SRankForest = "S Rank Forest";
    static constexpr const char* ClearStory = "Clear Story";
};

}  // namespace game
