/*
 * Checks how a quest's amount and status change together when progress is added or replaced. One
 * parameterised test sets the starting state directly, applies one of the two operations and
 * compares both fields, so each row in the table is a complete scenario.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/core/QuestProgress.h"

using game::QuestProgress;
using game::QuestStatus;

namespace {

// Add raises the current amount, while Update overwrites it.
enum class Op { Add, Update };

struct AmountCase {
    const char* name;
    QuestStatus status;
    int current;
    int requirement;
    Op op;
    int amount;
    int expectedCurrent;
    QuestStatus expectedStatus;
};

std::ostream& operator<<(std::ostream& os, const AmountCase& c) { return os << c.name; }

class QuestAmountTest : public testing::TestWithParam<AmountCase> {};

TEST_P(QuestAmountTest, CountsAndCompletes) {
    const AmountCase& c = GetParam();
    QuestProgress q;
    // Fields are written directly so a row can start from any state, including one already
    // completed.
    q.Status = c.status;
    q.CurrentAmount = c.current;
    q.RequirementAmount = c.requirement;
    if (c.op == Op::Add) {
        q.AddAmount(c.amount);
    } else {
        q.UpdateAmount(c.amount);
    }
    EXPECT_EQ(q.CurrentAmount, c.expectedCurrent);
    EXPECT_EQ(q.Status, c.expectedStatus);
}

// Reaching the requirement completes the quest, and the amount is not capped: 3 + 9 = 12 against
// 5. A zero requirement is met by 0, even from NotAvailable. Completion is kept when the amount
// falls, as in 5 - 2 = 3. Replacing 3 with 3 stays Available, where adding would give 6 and
// complete it.
INSTANTIATE_TEST_SUITE_P(
    Amounts, QuestAmountTest,
    testing::Values(
        AmountCase{"AddBelowRequirement", QuestStatus::Available, 0, 5, Op::Add, 3, 3, QuestStatus::Available},
        AmountCase{"AddReachesRequirement", QuestStatus::Available, 3, 5, Op::Add, 2, 5, QuestStatus::Completed},
        AmountCase{"AddPastRequirement", QuestStatus::Available, 3, 5, Op::Add, 9, 12, QuestStatus::Completed},
        AmountCase{"AddNegativeKeepsCompleted", QuestStatus::Completed, 5, 5, Op::Add, -2, 3, QuestStatus::Completed},
        AmountCase{"AddNegativeStaysAvailable", QuestStatus::Available, 4, 5, Op::Add, -1, 3, QuestStatus::Available},
        AmountCase{"AddZeroMeetsZeroRequirement", QuestStatus::NotAvailable, 0, 0, Op::Add, 0, 0, QuestStatus::Completed},
        AmountCase{"UpdateExactlyRequirement", QuestStatus::Available, 0, 5, Op::Update, 5, 5, QuestStatus::Completed},
        AmountCase{"UpdateOneLess", QuestStatus::Available, 0, 5, Op::Update, 4, 4, QuestStatus::Available},
        AmountCase{"UpdateReplacesNotAdds", QuestStatus::Available, 3, 5, Op::Update, 3, 3, QuestStatus::Available},
        AmountCase{"UpdateLowerKeepsCompleted", QuestStatus::Completed, 5, 5, Op::Update, 1, 1, QuestStatus::Completed}),
    [](const testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

}  // namespace
