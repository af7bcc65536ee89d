#pragma once

namespace game {

// Saved as its integer; unknown integers are kept as they are.
enum class QuestStatus : int {
    NotAvailable = 0,
    Available = 1,
    Completed = 2,
};

}  // namespace game
