/*
 * Shows one number from the player's record, chosen by Show, in a text label. OnEnable subscribes
 * to the live DataManager and writes the current value at once; each OnDataUpdate then refreshes
 * it until OnDisable unsubscribes. Money counts up or down to its new amount, while the other
 * numbers change immediately. _currentAmount holds the last value taken and is where the next
 * money count starts.
 */
#include "game/core/DataStatusUI.h"

#include <string>

#include "engine/core/Mathf.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"

namespace game {
namespace {

// Null when the object is unset or has no Text; callers then skip the display.
eng::Text* LabelOf(const eng::Ref<eng::GameObject>& uiObject) {
    return uiObject ? uiObject->GetComponent<eng::Text>() : nullptr;
}

}  // namespace

void DataStatusUI::OnEnable() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    data->OnDataUpdate.Add(this, &DataStatusUI::OnDataUpdate);
    // Kept so that OnDisable unsubscribes from this same manager.
    _subscribed = data;
    const PlayerData& record = data->ActivePlayerData;
    switch (Show) {
        case DataToShow::KnightRank: _currentAmount = data->GetKnightRank(); break;
        case DataToShow::Money: _currentAmount = record.Money; break;
        case DataToShow::RuneAmount: _currentAmount = record.RuneAmount; break;
        case DataToShow::ArmorLevel: _currentAmount = record.ArmorLevel; break;
        case DataToShow::ArmorExp: _currentAmount = record.ArmorExp; break;
        default: break;  // RankSymbol keeps what it had
    }
    ShowNumber(_currentAmount);
}

void DataStatusUI::OnDisable() {
    if (_subscribed) _subscribed->OnDataUpdate.Remove(this, &DataStatusUI::OnDataUpdate);
    _subscribed.reset();
}

void DataStatusUI::OnDataUpdate(PlayerData& data) {
    int value = 0;
    switch (Show) {
        case DataToShow::KnightRank: {
            // The rank is computed by the manager, not read from the record passed in.
            DataManager* manager = _subscribed.get();
            if (!manager) return;
            value = manager->GetKnightRank();
            break;
        }
        case DataToShow::RuneAmount: value = data.RuneAmount; break;
        case DataToShow::ArmorLevel: value = data.ArmorLevel; break;
        case DataToShow::ArmorExp: value = data.ArmorExp; break;
        case DataToShow::Money: {
            if (eng::Text* label = LabelOf(UIObject)) {
                // Stops a count still running, or two would write to the label at once.
                eng::tween::KillTarget(UIObject.get());
                eng::Ref<eng::Text> shown(label);
                eng::tween::Value(static_cast<float>(_currentAmount), static_cast<float>(data.Money),
                                  ChangeValueDuration,
                                  [shown](float v) {
                                      // The count outlives this call, so the label is tested at
                                      // each step.
                                      if (shown) shown->SetText(std::to_string(eng::Mathf::RoundToInt(v)));
                                  })
                    .SetTarget(UIObject.get());
            }
            // Set to the target immediately: an update during a count from 100 to 300 starts the
            // next one at 300.
            _currentAmount = data.Money;
            return;
        }
        default: return;  // RankSymbol
    }
    ShowNumber(value);
    _currentAmount = value;
}

void DataStatusUI::ShowNumber(int value) {
    if (eng::Text* label = LabelOf(UIObject)) label->SetText(std::to_string(value));
}

void DataStatusUI::Reflect(eng::TypeBuilder<DataStatusUI>& b) {
    b.Field("UIObject", &DataStatusUI::UIObject)
        .Field("ChangeValueDuration", &DataStatusUI::ChangeValueDuration)
        .Field("Show", &DataStatusUI::Show);
}

ENG_REGISTER(DataStatusUI, eng::Behaviour)

}  // namespace game
