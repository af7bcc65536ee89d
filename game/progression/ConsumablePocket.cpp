/*
 * Runs the panel where the player picks one consumable before a stage. InitPocket counts the owned
 * consumables from the inventory and binds one display button to each id, and a click leads to
 * SelectItem, which stores the id and shows its texts. ShowPocket opens the panel with the choice
 * reset, or closes it with a short scale animation. EnterAbyss hands the stored id to
 * StageReference and loads the battle scene. The id -1 stands for no choice throughout.
 */
#include "game/progression/ConsumablePocket.h"

#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/core/IconLoader.h"
#include "game/core/SceneLoader.h"
#include "game/stages/StageReference.h"

namespace game {

namespace {

// Asked again on each use, so a changed language shows the next time the texts are set. Any other
// language gets the English wording.
bool InIndonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

// Only the height differs, so the panel folds flat vertically while its width stays.
const eng::Vector3 kShut(1, 0, 1);
const eng::Vector3 kOpen(1, 1, 1);
constexpr float kPanelDuration = 0.2f;

}  // namespace

void ConsumablePocket::OnEnable() {
    InitPocket();
    SetBlackoutAndPanel(false);
}

void ConsumablePocket::SetBlackoutAndPanel(bool shown) {
    if (BlackoutImage) BlackoutImage->gameObject().SetActive(shown);
    if (SelectionPanel) SelectionPanel->SetActive(shown);
}

// Runs on enabling and again on each opening, so the counts follow the inventory. Each filled
// consumable slot counts as one unit: three slots with the same id give an amount of 3.
void ConsumablePocket::InitPocket() {
    _itemAmountDict.clear();
    if (DataManager* data = DataManager::TryGetInstance()) {
        for (const auto& slot : data->ActivePlayerData.InventorySlotItemList) {
            if (slot && slot->ItemInSlot && slot->ItemInSlot->ItemType == CollectibleType::Consumable) {
                ++_itemAmountDict[slot->ItemInSlot->UniqueId];
            }
        }
    }
    // All displays are hidden first, since fewer kinds may be owned than last time. Only those
    // filled below are shown again.
    for (const auto& display : ConsumableDisplayList) {
        if (display) display->gameObject().SetActive(false);
    }
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    IconLoader* icons = IconLoader::TryGetInstance();
    size_t index = 0;
    // The map walks its ids in ascending order.
    for (const auto& [uniqueId, amount] : _itemAmountDict) {
        // Kinds beyond the number of displays are not shown, though ItemAmounts still counts them.
        if (index >= ConsumableDisplayList.size()) break;
        ItemDisplayUI* display = ConsumableDisplayList[index++].get();
        if (!display) continue;
        eng::Sprite* icon = (icons && database)
                                ? icons->LoadIcon(database->GetItemIconBundleName(uniqueId), database->GetItemIconName(uniqueId))
                                : nullptr;
        // Without a database the entry still appears, with an empty name and no icon, and can be
        // clicked.
        const std::string name = database ? database->GetItemName(uniqueId).value_or("") : "";
        display->SetItem(icon, name, amount, -1, -1);
        display->gameObject().SetActive(true);
        if (eng::Button* button = display->GetComponent<eng::Button>()) {
            // The displays are reused on every InitPocket. Without this, listeners would pile up
            // and one click would also select ids bound earlier.
            button->onClick.RemoveAllListeners();
            eng::Ref<ConsumablePocket> self(this);
            // The listener keeps its own copy of the id, because the map entry is gone once the
            // next InitPocket clears the map.
            const int id = uniqueId;
            button->onClick.AddListener([self, id] {
                if (self) self->SelectItem(id);
            });
        }
    }
}

void ConsumablePocket::ShowNothingSelected() {
    const bool indonesian = InIndonesian();
    if (ConsumableNameText) ConsumableNameText->SetText(indonesian ? "Tidak Ada" : "None");
    if (ConsumableDescText) ConsumableDescText->SetText(indonesian ? "Tidak ada yang dipilih" : "Nothing Selected");
}

void ConsumablePocket::ShowPocket(bool show) {
    if (show) {
        // The reset comes with ShowNothingSelected below, so the stored id and the texts agree
        // when the panel opens.
        SelectedItemUniqueId = -1;
        InitPocket();
        SetBlackoutAndPanel(true);
        if (NoneButton) NoneButton->Select();
        if (SelectionPanel) {
            eng::Transform& panel = SelectionPanel->transform();
            // A closing animation may still be running on this transform. It is dropped so that it
            // does not work against the opening one, which restarts from the shut scale.
            eng::tween::KillTarget(&panel);
            panel.SetLocalScale(kShut);
            eng::tween::Scale(panel, kOpen, kPanelDuration).SetEase(eng::Ease::InExpo);
        }
        ShowNothingSelected();
        return;
    }
    AudioManager::PlayIfPresent("Window Close");
    // With no panel there is nothing to animate and no completion to wait for, so the blackout
    // goes at once.
    if (!SelectionPanel) {
        SetBlackoutAndPanel(false);
        return;
    }
    eng::Transform& panel = SelectionPanel->transform();
    eng::tween::KillTarget(&panel);
    eng::Ref<ConsumablePocket> self(this);
    // Blackout and panel stay active until the scale has finished, otherwise the closing would not
    // be seen. The Ref is tested because the pocket may be gone by then. Closing keeps
    // SelectedItemUniqueId, so EnterAbyss can still use it.
    eng::tween::Scale(panel, kShut, kPanelDuration).SetEase(eng::Ease::InExpo).OnComplete([self] {
        if (self) self->SetBlackoutAndPanel(false);
    });
}

// The id is stored before the texts are looked up, so the choice holds even without a database or
// text fields. Whether a unit is owned is judged later, in ConsumableManager::BuildTable.
void ConsumablePocket::SelectItem(int uniqueId) {
    AudioManager::PlayIfPresent("Button Press");
    SelectedItemUniqueId = uniqueId;
    if (uniqueId == -1) {
        ShowNothingSelected();
        return;
    }
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    if (ConsumableNameText) ConsumableNameText->SetText(database ? database->GetItemName(uniqueId).value_or("") : "");
    if (ConsumableDescText) {
        ConsumableDescText->SetText(database ? database->GetLevelDescription(uniqueId, 1, true).value_or("") : "");
    }
}

// The id has to be written before the load, because ConsumableManager reads it when it builds its
// table. With nothing chosen, -1 is written too and replaces the id of an earlier stage.
void ConsumablePocket::EnterAbyss() {
    StageReference::ConsumableUsedUniqueId = SelectedItemUniqueId;
    AudioManager::PlayIfPresent("Main Menu Enter");
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadSceneAsync("Scene 03");
}

// _itemAmountDict is not registered; InitPocket refills it from the inventory.
void ConsumablePocket::Reflect(eng::TypeBuilder<ConsumablePocket>& t) {
    t.Field("ConsumableDisplayList", &ConsumablePocket::ConsumableDisplayList)
        .Field("SelectedItemUniqueId", &ConsumablePocket::SelectedItemUniqueId)
        .Field("ConsumableNameText", &ConsumablePocket::ConsumableNameText)
        .Field("ConsumableDescText", &ConsumablePocket::ConsumableDescText)
        .Field("BlackoutImage", &ConsumablePocket::BlackoutImage)
        .Field("NoneButton", &ConsumablePocket::NoneButton)
        .Field("SelectionPanel", &ConsumablePocket::SelectionPanel)
        .Method("ShowPocket", &ConsumablePocket::ShowPocket)
        .Method("SelectItem", &ConsumablePocket::SelectItem)
        .Method("EnterAbyss", &ConsumablePocket::EnterAbyss)
        .Method("InitPocket", &ConsumablePocket::InitPocket);
}

ENG_REGISTER(ConsumablePocket, eng::Behaviour)

}  // namespace game
