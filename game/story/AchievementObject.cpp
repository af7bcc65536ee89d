/*
 * Forwards the component's objective id and amount to the achievement manager; an empty id or an
 * absent manager makes the submit do nothing, and no earlier submit is remembered, so repeated
 * calls add up.
 */
#include "game/story/AchievementObject.h"

#include "game/story/AchievementManager.h"

namespace game {

void AchievementObject::SubmitQuestObject() {
    if (ObjectiveId.empty()) return;
    if (AchievementManager* achievements = AchievementManager::Instance())
        achievements->UpdateAchievement(ObjectiveId, Amount);
}

void AchievementObject::Reflect(eng::TypeBuilder<AchievementObject>& b) {
    b.Field("ObjectiveId", &AchievementObject::ObjectiveId)
        .Field("Amount", &AchievementObject::Amount)
        .Method("SubmitQuestObject", &AchievementObject::SubmitQuestObject);
}

ENG_REGISTER(AchievementObject, eng::Behaviour)

}  // namespace game
