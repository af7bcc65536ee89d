#include "game/core/QuestProgress.h"

#include "game/core/JsonField.h"

namespace game {

void QuestProgress::AddAmount(int amount) {
    CurrentAmount += amount;
    if (CurrentAmount >= RequirementAmount) Status = QuestStatus::Completed;
}

void QuestProgress::UpdateAmount(int amount) {
    CurrentAmount = amount;
    if (amount >= RequirementAmount) Status = QuestStatus::Completed;
}

namespace {

template <class J>
void Write(J& j, const QuestProgress& v) {
    j = J::object();
    JsonField::Write(j, "QuestId", v.QuestId);
    JsonField::Write(j, "Status", v.Status);
    JsonField::Write(j, "CurrentAmount", v.CurrentAmount);
    JsonField::Write(j, "RequirementAmount", v.RequirementAmount);
    JsonField::Write(j, "HasClaimReward", v.HasClaimReward);
}

template <class J>
void Read(const J& j, QuestProgress& v) {
    JsonField::Read(j, "QuestId", v.QuestId);
    JsonField::Read(j, "Status", v.Status);
    JsonField::Read(j, "CurrentAmount", v.CurrentAmount);
    JsonField::Read(j, "RequirementAmount", v.RequirementAmount);
    JsonField::Read(j, "HasClaimReward", v.HasClaimReward);
}

}  // namespace

void to_json(nlohmann::json& j, const QuestProgress& v) { Write(j, v); }
void to_json(nlohmann::ordered_json& j, const QuestProgress& v) { Write(j, v); }
void from_json(const nlohmann::json& j, QuestProgress& v) { Read(j, v); }
void from_json(const nlohmann::ordered_json& j, QuestProgress& v) { Read(j, v); }

}  // namespace game
