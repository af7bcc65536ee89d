#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/core/QuestStatus.h"

namespace game {

// The saved state of one quest, keyed by QuestId.
struct QuestProgress {
    std::optional<std::string> QuestId;  // absent is written as null, so null reads back as absent
    QuestStatus Status = QuestStatus::NotAvailable;
    int CurrentAmount = 0;
    int RequirementAmount = 0;
    bool HasClaimReward = false;

    // Both complete the quest on reaching the requirement and never lower the status.
    void AddAmount(int amount);
    void UpdateAmount(int amount);

    bool operator==(const QuestProgress&) const = default;
};

void to_json(nlohmann::json& j, const QuestProgress& v);
void to_json(nlohmann::ordered_json& j, const QuestProgress& v);
void from_json(const nlohmann::json& j, QuestProgress& v);
void from_json(const nlohmann::ordered_json& j, QuestProgress& v);

}  // namespace game
