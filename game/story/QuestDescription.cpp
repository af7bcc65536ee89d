/*
 * Links a mission row to its board: a highlight request goes up to the parent board, and the icon
 * follows the board's own completion test.
 */
#include "game/story/QuestDescription.h"

#include "game/story/QuestBoard.h"

namespace game {

void QuestDescription::Highlight() {
    if (QuestBoard* board = GetComponentInParent<QuestBoard>(true)) board->HighlightMission(*this);
}

void QuestDescription::RefreshNotification() {
    // A row without a quest or an icon is left as it is.
    if (!_questData || !NotificationIcon) return;
    NotificationIcon->SetActive(QuestBoard::MissionComplete(*_questData));
}

void QuestDescription::Reflect(eng::TypeBuilder<QuestDescription>& b) {
    b.Field("NotificationIcon", &QuestDescription::NotificationIcon)
        .Method("Highlight", &QuestDescription::Highlight)
        .Method("RefreshNotification", &QuestDescription::RefreshNotification);
}

ENG_REGISTER(QuestDescription, eng::Behaviour)

}  // namespace game
