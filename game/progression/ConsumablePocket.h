#pragma once
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/ItemDisplayUI.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The consumable picked on the selection screen before a stage. One button per owned
// consumable kind (ascending unique id, as many as there are buttons); the choice goes
// to the battle scene through StageReference.
class ConsumablePocket : public eng::Behaviour {
public:
    std::vector<eng::Ref<ItemDisplayUI>> ConsumableDisplayList;
    int SelectedItemUniqueId = -1;
    eng::Ref<eng::Text> ConsumableNameText;
    eng::Ref<eng::Text> ConsumableDescText;
    eng::Ref<eng::Image> BlackoutImage;
    eng::Ref<eng::Button> NoneButton;
    eng::Ref<eng::GameObject> SelectionPanel;

    void OnEnable() override;

    // Opening always starts from no choice.
    void ShowPocket(bool show);
    void InitPocket();
    // -1 chooses nothing.
    void SelectItem(int uniqueId);
    void EnterAbyss();

    // Units owned per consumable id, as of the last InitPocket.
    const std::map<int, int>& ItemAmounts() const { return _itemAmountDict; }

    static void Reflect(eng::TypeBuilder<ConsumablePocket>& t);

private:
    void ShowNothingSelected();
    void SetBlackoutAndPanel(bool shown);

    std::map<int, int> _itemAmountDict;
};

}  // namespace game
