/*
 * Forwards the configured objective id and amount to the quest manager's free-mission count when
 * asked, and does nothing if the id is empty or no manager is returned.
 */
#include "game/story/QuestObject.h"

#include "game/story/QuestManager.h"

namespace game {

void QuestObject::SubmitQuestObject() {
    if (ObjectiveId.empty()) return;
    if (QuestManager* quests = QuestManager::Instance()) quests->UpdateQuest(ObjectiveId, Amount);
}

void QuestObject::Reflect(eng::TypeBuilder<QuestObject>& b) {
    b.Field("ObjectiveId", &QuestObject::ObjectiveId)
        .Field("Amount", &QuestObject::Amount)
        .Method("SubmitQuestObject", &QuestObject::SubmitQuestObject);
}

ENG_REGISTER(QuestObject, eng::Behaviour)

}  // namespace game
