#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/PlayerData.h"

namespace game {

class DataManager;

// A label showing one value of the save record, following the data manager's updates.
// Money counts up or down to the new amount.
class DataStatusUI : public eng::Behaviour {
public:
    enum class DataToShow : int {
        KnightRank = 0,
        Money = 1,
        RuneAmount = 2,
        ArmorLevel = 3,
        ArmorExp = 4,
        RankSymbol = 5,  // shows nothing of its own
    };

    // The object carrying the text label.
    eng::Ref<eng::GameObject> UIObject;
    float ChangeValueDuration = 0.25f;
    DataToShow Show = DataToShow::KnightRank;

    void OnEnable() override;
    void OnDisable() override;
    void OnDataUpdate(PlayerData& data);

    // The amount last shown.
    int currentAmount() const { return _currentAmount; }

    static void Reflect(eng::TypeBuilder<DataStatusUI>& b);

private:
    void ShowNumber(int value);

    int _currentAmount = 0;
    // The manager subscribed to, so unsubscribing never makes one.
    eng::Ref<DataManager> _subscribed;
};

}  // namespace game
