#include "game/core/QuestProgress.h"

#include <limits>

#include "engine/core/Log.h"
#include "game/core/JsonField.h"

namespace game {

void QuestProgress::AddAmount(int amount) {
    // In 64 bits, then held to the int range: a saved amount near the limit must not wrap.
    const long long sum = static_cast<long long>(CurrentAmount) + amount;
    constexpr long long kMax = std::numeric_limits<int>::max();
    constexpr long long kMin = std::numeric_limits<int>::min();
    if (sum > kMax || sum < kMin) {
        eng::Log::Warning("Quest '" + QuestId.value_or("") + "' progress is at the limit of its count; it stays there");
    }
    CurrentAmount = static_cast<int>(sum > kMax ? kMax : (sum < kMin ? kMin : sum));
    if (CurrentAmount >= RequirementAmount) Status = QuestStatus::Completed;
}

void QuestProgress::UpdateAmount(int amount) {
    CurrentAmount = amount;
    if (amount >= RequirementAmount) Status = QuestStatus::Completed;
}

namespace {

// The saved keys, in declaration order.
struct QuestProgressFields {
    template <class V, class F>
    static void Each(V& v, F&& f) {
        f("QuestId", v.QuestId);
        f("Status", v.Status);
        f("CurrentAmount", v.CurrentAmount);
        f("RequirementAmount", v.RequirementAmount);
        f("HasClaimReward", v.HasClaimReward);
    }
};

}  // namespace

GAME_JSON_RECORD(QuestProgress, QuestProgressFields)

}  // namespace game
