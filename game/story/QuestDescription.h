#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/story/QuestData.h"

namespace game {

// One free-mission row of the mission board: the quest it lists and its "ready to collect" icon.
class QuestDescription : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> NotificationIcon;

    void SetQuestData(QuestData* data) { _questData = data; }
    QuestData* questData() const { return _questData.get(); }
    // Asks the board among the row's parents to highlight this row.
    void Highlight();
    // Shows the icon exactly when the row's mission is complete.
    void RefreshNotification();

    static void Reflect(eng::TypeBuilder<QuestDescription>& b);

private:
    eng::AssetRef<QuestData> _questData;
};

}  // namespace game
