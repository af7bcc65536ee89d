/*
 * Shows the saved inventory as a grid of pooled buttons and lets the player select, equip, unequip
 * and sell what is in it. Enabling reads the lookup document, builds a button for each slot of the
 * save record and replays the saved rune slots through the normal equip path; disabling writes the
 * working state back to the record and then clears it. In between, equipping changes only the
 * working lists, while a sale also changes the record at once. Slot ids tie the parts together:
 * the button list and the slot list run in parallel, and the rune slot map and the equipped id
 * refer to their entries. Most actions end by refreshing the three action buttons, which are
 * derived from the selection and the equipped state.
 */
#include "game/progression/InventoryManager.h"

#include <algorithm>
#include <limits>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/pool/Pool.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/core/SceneLoader.h"
#include "game/progression/CharacterEquipment.h"
#include "game/progression/CharacterEquipmentUI.h"
#include "game/progression/InventorySlot.h"

namespace game {
namespace {

constexpr const char* kItemLookUpName = "Item LookUp";
// Passed along with the icon when EquipItem fills a slot; the saved Radoro Vud is shown at load
// with 0 instead.
constexpr float kIconDelay = 0.2f;

// An integer member of a lookup entry; 0 when it is absent, and 0 with a warning when it
// is not an integer that fits.
int EntryInt(const nlohmann::json& entry, const char* key) {
    // The absent case stays silent because a lookup entry may list just the values it has. A value
    // such as 12.0 is stored as a float by the JSON library, so it takes the warning path and
    // counts as 0.
    auto it = entry.find(key);
    if (it == entry.end()) return 0;
    if (it->is_number_integer()) {
        // Read at full width first, so that 3000000000 fails the range test instead of being
        // narrowed to some other int.
        const auto value = it->get<long long>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    eng::Log::Warning(std::string("Item LookUp entry member '") + key + "' is not an integer (" + it->dump() +
                      "); it counts as 0");
    return 0;
}

bool InIndonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

// Tier = ceil(level / threshold); a threshold below 1 counts as 1.
int TierOf(int level, int threshold) {
    // The division is done in float because an integer division would round down before the
    // ceiling. Level 3 with threshold 2 gives 1.5 and so tier 2; level 2 gives tier 1; level 0
    // gives tier 0, for which BuildButton sets no frame.
    const float steps = static_cast<float>(threshold < 1 ? 1 : threshold);
    return eng::Mathf::CeilToInt(static_cast<float>(level) / steps);
}

// Linear search by key in a list that keeps its insertion order; the first match wins. The result
// is an iterator, so callers can overwrite, erase or compute the position of the entry, and must
// compare it with end() first.
template <class V>
auto FindKey(std::vector<std::pair<int, V>>& list, int key) {
    return std::find_if(list.begin(), list.end(), [key](const auto& entry) { return entry.first == key; });
}
template <class V>
auto FindKey(const std::vector<std::pair<int, V>>& list, int key) {
    return std::find_if(list.begin(), list.end(), [key](const auto& entry) { return entry.first == key; });
}

}  // namespace

// The index holds positions in RuneItemsLookup, so it has to be rebuilt if that list is ever
// changed after this point.
void InventoryManager::Awake() {
    Singleton<InventoryManager>::Awake();
    BuildRuneLookupIndex();
}

void InventoryManager::OnEnable() {
    Singleton<InventoryManager>::OnEnable();
    // An enable without a disable between (never from the engine) must not stack buttons.
    if (_loadInEffect) CleanUp();
    // Reset at the start of a visit and not in OnExitScene, because quitting runs OnExitScene
    // twice and both runs must leave out the same spent units.
    _usedRuneShard = 0;
    _spentItems.clear();
    if (IsTutorial) {
        LoadItemDatabaseTutorial();
    } else {
        LoadItemDatabase();
    }
    if (EquipmentUI) EquipmentUI->ResetSelectedUI();
    // Comes after the load because it looks up the rune in the slot among the buttons just built.
    // When the grid is still on Radoro Vud it also switches to runes, which applies the filter to
    // the new buttons.
    SelectEquipSlot(DefaultSelectedEquipSlot);
}

void InventoryManager::OnDisable() {
    Singleton<InventoryManager>::OnDisable();
    // The write-back must come before the cleanup: CleanUp empties the working lists and clears
    // _loadInEffect, after which OnExitScene returns at once and the changes of the visit would be
    // lost.
    OnExitScene();
    CleanUp();
}

void InventoryManager::OnApplicationQuit() {
    Singleton<InventoryManager>::OnApplicationQuit();
    // The disable that follows writes the same again and then cleans up.
    OnExitScene();
}

void InventoryManager::SetShowType(CollectibleType type) {
    // Changes which buttons are visible but leaves the selection alone; the callers clear
    // SelectedInventSlot themselves.
    _showType = type;
    FilterByType();
}

// ---------------------------------------------------------------- loading

void InventoryManager::LoadItemDatabase() {
    ReadItemDatabaseDocument();
    // Opens the span in which OnExitScene may write back; CleanUp closes it.
    _loadInEffect = true;
    DataManager* data = DataManager::TryGetInstance();
    if (!data) return;  // no save record: an empty grid, and nothing to write back
    PlayerData& record = data->ActivePlayerData;
    _equippedFamiliarId = record.EquippedFamiliarId;

    // A copy: nothing below changes the list, but the buttons must not depend on it.
    const auto slots = record.InventorySlotItemList;
    // A null entry gets neither a button nor a working slot, so it is no longer in the record
    // after the write-back.
    for (const auto& slot : slots) {
        if (slot) BuildButton(*slot);
    }

    // The saved id is checked against the buttons, so this must follow the loop above. An id that
    // names nothing, or something of another type, is reset to -1, and that -1 is what leaving the
    // screen saves.
    if (_equippedFamiliarId >= 0) {
        InventorySlot* familiar = FindButton(_equippedFamiliarId);
        if (!familiar || !familiar->Content.ItemInSlot ||
            familiar->Content.ItemInSlot->ItemType != CollectibleType::Familiar) {
            eng::Log::Warning("Saved EquippedFamiliarId " + std::to_string(_equippedFamiliarId) +
                              " names no Radoro Vud in the inventory; no Radoro Vud is equipped");
            _equippedFamiliarId = -1;
        } else {
            SetEquipped(familiar, true);
            if (EquipmentUI) {
                EquipmentUI->UpdateFamiliarIcon(IconOf(*familiar), 0.0f);
                EquipmentUI->UpdateSpiritKinHolder(FrameOf(*familiar));
            }
        }
    }

    // Subscribed before the replay, so that value changes raised while the saved runes are
    // equipped already reach KeepTotals.
    if (Equipment) Equipment->OnValueChange.Add(this, &InventoryManager::KeepTotals);
    ReplaySavedRunes(record.EquipSlotKeyIdList, record.EquipSlotValIdList);
    // Called directly as well, so that totals are held even when the replay equips no rune.
    KeepTotals();
    OrderButtons();
}

void InventoryManager::LoadItemDatabaseTutorial() {
    ReadItemDatabaseDocument();
    _loadInEffect = true;
    _equippedFamiliarId = -1;
    // The tutorial works on this single stand-alone rune with slot id 0. The save record is not
    // read here, and OnExitScene returns before writing when IsTutorial is set.
    ItemSlot fake;
    fake.SlotId = 0;
    fake.ItemInSlot = CollectibleItem{20002, CollectibleType::Rune, 1, 1};
    BuildButton(fake);
}

InventorySlot* InventoryManager::BuildButton(const ItemSlot& slot) {
    if (!SlotPrefab) {
        eng::Log::Warning("InventoryManager on '" + gameObject().name + "' has no SlotPrefab; slot " +
                          std::to_string(slot.SlotId) + " gets no item button");
        return nullptr;
    }
    // Without InventoryContent the button is spawned at the default position with no parent.
    eng::Transform* content = InventoryContent ? &InventoryContent->transform() : nullptr;
    InventorySlot* button =
        eng::Pool::Spawn(*SlotPrefab, content ? content->position() : eng::Vector3(), std::nullopt, content);
    if (!button) return nullptr;
    _tempSlot = &button->gameObject();
    // Sets the local scale explicitly, whatever the prefab, the pool or the parenting left on the
    // button.
    button->transform().SetLocalScale(eng::Vector3(1, 1, 1));
    button->InitializeSlot(slot);
    // A pooled button may come back from an equipped use: the replay below marks what is.
    SetEquipped(button, false);
    // Both lists must grow and shrink together: index k in one is index k in the other, and
    // SellItem relies on that. A slot without an item is entered too, so it survives the
    // write-back.
    _inventoryItemDict.emplace_back(slot.SlotId, button);
    _inventoryItemSlots.push_back(slot);

    if (!slot.ItemInSlot) return button;
    const CollectibleItem& item = *slot.ItemInSlot;
    // Whether the item counts as a rune here depends on RuneItemsLookup and not on its ItemType;
    // an id missing from that list gets the Radoro Vud threshold and no affinity icon.
    const RuneItemLookup* rune = FindRune(item.UniqueId);
    const int tier = TierOf(item.Level, rune ? RuneRarityThreshold : FamiliarRarityThreshold);
    // With tier 0, or when no sprite is found for the tier, the button keeps the frame it came
    // with.
    if (tier > 0) {
        eng::Image* frame = button->GetComponent<eng::Image>();
        EntityDatabase* database = EntityDatabase::TryGetInstance();
        eng::Sprite* sprite = database ? database->GetRarityFrame(tier) : nullptr;
        if (frame && sprite) frame->SetSprite(sprite);
    }
    if (rune && button->Icon && EquipmentUI) {
        const CharacterEquipmentUI& ui = *EquipmentUI;
        eng::Sprite* icon = nullptr;
        switch (rune->RuneAffinity) {
            case Affinity::Life: icon = ui.LifeIcon.get(); break;
            case Affinity::Knowledge: icon = ui.KnowledgeIcon.get(); break;
            case Affinity::Courage: icon = ui.CourageIcon.get(); break;
            case Affinity::Endurance: icon = ui.EnduranceIcon.get(); break;
            case Affinity::Control: icon = ui.ControlIcon.get(); break;
            default: break;
        }
        // Set even when null, unlike the frame: an affinity without an icon here replaces whatever
        // sprite the button carried.
        button->Icon->SetSprite(icon);
    }
    return button;
}

void InventoryManager::ReplaySavedRunes(const std::vector<int>& keys, const std::vector<int>& values) {
    // Parallel lists: a damaged save may hold one longer than the other.
    const size_t pairs = std::min(keys.size(), values.size());
    if (keys.size() != values.size()) {
        eng::Log::Warning("Saved equipment lists differ in length (" + std::to_string(keys.size()) + " rune slots, " +
                          std::to_string(values.size()) + " slot ids); only the first " + std::to_string(pairs) +
                          " pairs are equipped");
    }
    // The number of icons in the equipment UI bounds the valid rune slots. Without that UI there
    // is no upper bound, and only negative slots are refused.
    const int slotCount = EquipmentUI ? static_cast<int>(EquipmentUI->EquippedRuneIconList.size())
                                      : std::numeric_limits<int>::max();
    for (size_t i = 0; i < pairs; ++i) {
        const int slot = keys[i];
        const int slotId = values[i];
        if (slot < 0 || slot >= slotCount) {
            eng::Log::Warning("Saved rune slot " + std::to_string(slot) + " is not a rune slot of this screen; slot id " +
                              std::to_string(slotId) + " stays unequipped");
            continue;
        }
        // The type is checked before equipping because EquipItem would equip a Radoro Vud just as
        // readily, which would replace the equipped one.
        const InventorySlot* button = FindButton(slotId);
        if (!button || !button->Content.ItemInSlot || button->Content.ItemInSlot->ItemType != CollectibleType::Rune) {
            eng::Log::Warning("Saved rune slot " + std::to_string(slot) + " names slot id " + std::to_string(slotId) +
                              ", which holds no rune; the rune slot stays empty");
            continue;
        }
        // EquipItem takes its input from these two fields, so each saved pair is played as if the
        // player had selected it. If two pairs name the same rune slot the later one replaces the
        // earlier; if two name the same slot id the second is refused.
        SelectedInventSlot = slotId;
        SelectedEquipmentSlot = slot;
        EquipItem();
    }
    // EquipItem clears the item selection only when it runs to its end, and it leaves the rune
    // slot selected, so both are reset here.
    SelectedInventSlot = -1;
    SelectedEquipmentSlot = -1;
}

void InventoryManager::OrderButtons() {
    std::vector<InventorySlot*> order;
    // Only the display order changes. _inventoryItemDict and _inventoryItemSlots keep the order of
    // the record, which the write-back and the counting of spent units depend on.
    for (const auto& [id, button] : _inventoryItemDict) {
        if (button) order.push_back(button.get());
    }
    // By unique id, then higher levels first; equal keys keep the inventory order.
    std::stable_sort(order.begin(), order.end(), [](const InventorySlot* a, const InventorySlot* b) {
        const auto& x = a->Content.ItemInSlot;
        const auto& y = b->Content.ItemInSlot;
        // A slot without an item gets the largest id and so sorts behind items with smaller ids.
        // For two items of id 20002 at levels 1 and 3, the level 3 one comes first.
        const int xId = x ? x->UniqueId : std::numeric_limits<int>::max();
        const int yId = y ? y->UniqueId : std::numeric_limits<int>::max();
        if (xId != yId) return xId < yId;
        return (x ? x->Level : 0) > (y ? y->Level : 0);
    });
    for (size_t i = 0; i < order.size(); ++i) order[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

void InventoryManager::FilterByType() {
    // Filtered buttons are only deactivated. They stay in the lists, so FindButton still answers
    // for them and an equipped item can be looked up while the other type is shown.
    for (const auto& [id, button] : _inventoryItemDict) {
        if (!button) continue;
        const auto& item = button->Content.ItemInSlot;
        button->gameObject().SetActive(item && item->ItemType == _showType);
    }
}

// ---------------------------------------------------------------- selection

InventorySlot* InventoryManager::FindButton(int slotId) const {
    // Returns null for an unknown id. Callers pass the -1 of an empty rune slot straight in, which
    // works as long as no slot has the id -1.
    auto it = FindKey(_inventoryItemDict, slotId);
    return it == _inventoryItemDict.end() ? nullptr : it->second.get();
}

// An id alone is not enough: a stored selection whose button is gone counts as no selection.
bool InventoryManager::ItemSelected() const { return SelectedInventSlot >= 0 && FindButton(SelectedInventSlot); }

// Answers the slot id of the rune held by a rune slot, not a list position; -1 means the rune slot
// is empty.
int InventoryManager::RuneInSlot(int slot) const {
    auto it = FindKey(_inventSlotId, slot);
    return it == _inventSlotId.end() ? -1 : it->second;
}

bool InventoryManager::InAnyRuneSlot(int slotId) const {
    // Searches the values of the map, where RuneInSlot searches its keys. It keeps one rune from
    // sitting in two slots and keeps equipped runes from being sold.
    return std::any_of(_inventSlotId.begin(), _inventSlotId.end(),
                       [slotId](const auto& entry) { return entry.second == slotId; });
}

int InventoryManager::EquipSlotOrDefault() {
    // The default is stored and not just returned, so that later readers of SelectedEquipmentSlot,
    // such as UpdateButton, work on the same slot.
    if (SelectedEquipmentSlot < 0) SelectedEquipmentSlot = DefaultSelectedEquipSlot;
    return SelectedEquipmentSlot;
}

eng::Sprite* InventoryManager::FrameOf(const InventorySlot& button) const {
    const eng::Image* frame = button.GetComponent<eng::Image>();
    return frame ? frame->sprite().get() : nullptr;
}

eng::Color InventoryManager::FrameColorOf(const InventorySlot& button) const {
    const eng::Image* frame = button.GetComponent<eng::Image>();
    return frame ? frame->color() : eng::Color::white();
}

eng::Sprite* InventoryManager::IconOf(const InventorySlot& button) const {
    return button.Icon ? button.Icon->sprite().get() : nullptr;
}

std::string InventoryManager::LevelDescriptionOf(const CollectibleItem& item) const {
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    if (!database) return "";
    return database->GetLevelDescription(item.UniqueId, item.Level, true).value_or("");
}

// Selects a rune slot and shows the rune in it. A negative slot is accepted and leaves no slot
// selected.
void InventoryManager::SelectEquipSlot(int slot) {
    if (_showType == CollectibleType::Familiar) {
        if (EquipmentUI) EquipmentUI->ResetSelectedUI();
        SetShowType(CollectibleType::Rune);
    }
    // Compared before the new slot is stored. Only a change of slot runs SelectInventSlot(-1),
    // which takes the glow off the grid.
    const bool otherSlot = slot != SelectedEquipmentSlot;
    SelectedInventSlot = -1;
    if (otherSlot) SelectInventSlot(-1);
    SelectedEquipmentSlot = slot;
    if (EquipmentUI) EquipmentUI->SelectSlot(slot, CollectibleType::Rune);
    // Must follow the assignment of the slot, because the unequip button depends on whether the
    // newly selected slot holds a rune.
    UpdateButton();
    if (EquipmentUI) EquipmentUI->SetStatusUI();

    if (slot < 0) return;
    // An empty rune slot gives -1 and so no button, which clears the detail panel instead of
    // leaving the previous rune in it.
    InventorySlot* rune = FindButton(RuneInSlot(slot));
    if (!rune || !rune->Content.ItemInSlot) {
        if (EquipmentUI) EquipmentUI->ResetSelectedUI();
        return;
    }
    const CollectibleItem& item = *rune->Content.ItemInSlot;
    if (GetRuneLookupIndex(item) < 0 || !EquipmentUI) return;
    EquipmentUI->UpdateSelectedIcon(rune->Icon.get());
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    const std::string name = database ? database->GetItemName(item.UniqueId).value_or("") : "";
    EquipmentUI->UpdateSelectedRuneUI(GetRuneInformation(item), name, item.Level, FrameColorOf(*rune));
}

// The counterpart of SelectEquipSlot for the single Radoro Vud slot. SelectedEquipmentSlot keeps
// its value, so the last rune slot is still known afterwards.
void InventoryManager::SelectFamiliarSlot() {
    if (_showType == CollectibleType::Rune) {
        if (EquipmentUI) EquipmentUI->ResetSelectedUI();
        SetShowType(CollectibleType::Familiar);
    }
    // Cleared before UpdateButton, so the buttons offer unequipping the equipped Radoro Vud and
    // not equipping a grid item.
    SelectedInventSlot = -1;
    if (EquipmentUI) {
        EquipmentUI->SelectSlot(-1, CollectibleType::Familiar);
        EquipmentUI->SetStatusUI();
    }
    UpdateButton();

    InventorySlot* familiar = _equippedFamiliarId >= 0 ? FindButton(_equippedFamiliarId) : nullptr;
    if (!familiar || !familiar->Content.ItemInSlot) {
        if (EquipmentUI) EquipmentUI->ResetSelectedUI();
        return;
    }
    if (!EquipmentUI) return;
    const CollectibleItem& item = *familiar->Content.ItemInSlot;
    EquipmentUI->UpdateSelectedIcon(familiar->Icon.get());
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    const std::string name = database ? database->GetItemName(item.UniqueId).value_or("") : "";
    EquipmentUI->UpdateSelectedFamiliarUI(name, item.Level, LevelDescriptionOf(item), FrameColorOf(*familiar));
}

void InventoryManager::HideHighlight() {
    if (!SelectedInventorySlotGlow) return;
    eng::GameObject& glow = SelectedInventorySlotGlow->gameObject();
    glow.SetActive(false);
    // The glow is a child of the button it marks, so it is moved out to the parent of the content.
    // Left in place, it would go back to the pool together with a despawned button.
    eng::Transform* grid = InventoryContent ? InventoryContent->transform().parent() : nullptr;
    glow.transform().SetParent(grid);
}

void InventoryManager::SelectInventSlot(int slot) {
    // Stored before the calls below, because UpdateButton and PreviewStatusChange read the field.
    // A negative or unknown id hides the glow and counts as no selection.
    SelectedInventSlot = slot;
    UpdateButton();

    InventorySlot* button = slot >= 0 ? FindButton(slot) : nullptr;
    if (!button) {
        HideHighlight();
    } else if (SelectedInventorySlotGlow) {
        eng::GameObject& glow = SelectedInventorySlotGlow->gameObject();
        glow.SetActive(true);
        glow.transform().SetPosition(button->transform().position());
        glow.transform().SetParent(&button->transform());
    }

    // For runes the choice is compared with the rune in the selected slot; for Radoro Vud only the
    // details of the chosen one are shown, without a comparison.
    if (_showType == CollectibleType::Rune) {
        PreviewStatusChange();
        return;
    }
    if (_showType == CollectibleType::Familiar && button && button->Content.ItemInSlot && EquipmentUI) {
        const CollectibleItem& item = *button->Content.ItemInSlot;
        EntityDatabase* database = EntityDatabase::TryGetInstance();
        const std::string name = database ? database->GetItemName(item.UniqueId).value_or("") : "";
        EquipmentUI->UpdateSelectedFamiliarUI(name, item.Level, LevelDescriptionOf(item), FrameColorOf(*button));
    }
}

// Works from the stored selection and changes no equipment. With nothing selected, or an item that
// is not in the rune index, the panel is left as it is.
void InventoryManager::PreviewStatusChange() {
    InventorySlot* selected = SelectedInventSlot >= 0 ? FindButton(SelectedInventSlot) : nullptr;
    if (!selected || !selected->Content.ItemInSlot) return;
    const CollectibleItem& item = *selected->Content.ItemInSlot;
    if (GetRuneLookupIndex(item) < 0) return;
    const Rune candidate = GetRuneInformation(item);
    // Stays a default rune with zero values when the selected rune slot is empty, so the preview
    // then shows the full values of the candidate as the change.
    Rune equipped;
    if (const InventorySlot* inSlot = FindButton(RuneInSlot(SelectedEquipmentSlot))) {
        if (inSlot->Content.ItemInSlot) equipped = GetRuneInformation(*inSlot->Content.ItemInSlot);
    }
    if (!EquipmentUI) return;
    EquipmentUI->PreviewChange(candidate, equipped);
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    const std::string name = database ? database->GetItemName(item.UniqueId).value_or("") : "";
    EquipmentUI->UpdateSelectedRuneUI(candidate, name, item.Level, FrameColorOf(*selected));
}

void InventoryManager::ShowButton(eng::Button* button, bool shown) {
    if (!button) return;
    button->gameObject().SetActive(shown);
    button->SetInteractable(shown);
}

// Derives all three buttons afresh from the state, so it must run after each change of selection,
// slot or equipment. With no item selected and a filled slot only the unequip button shows; with
// no item and an empty slot, none does.
void InventoryManager::UpdateButton() {
    const bool selected = ItemSelected();
    const bool runes = _showType == CollectibleType::Rune;
    const bool familiars = _showType == CollectibleType::Familiar;
    const bool slotFilled = runes ? RuneInSlot(SelectedEquipmentSlot) >= 0 : (familiars && _equippedFamiliarId >= 0);
    ShowButton(UnequipButton.get(), !selected && slotFilled);
    ShowButton(EquipButton.get(), selected);
    // A selected Radoro Vud shows this button even when it is the equipped one; SellItem is where
    // that sale is refused.
    ShowButton(RemoveButton.get(), selected && (familiars || (runes && !InAnyRuneSlot(SelectedInventSlot))));
}

// ---------------------------------------------------------------- equipping

void InventoryManager::SetEquipped(InventorySlot* button, bool equipped) {
    // Null is accepted so that callers can pass the result of FindButton directly.
    if (!button) return;
    // An equipped item's button stays in the grid but cannot be pressed, so it is not selected
    // again while in use.
    if (eng::Button* b = button->GetComponent<eng::Button>()) b->SetInteractable(!equipped);
    if (button->EquippedIndicator) button->EquippedIndicator->SetActive(equipped);
}

// Does not touch _inventSlotId. The caller overwrites or erases the entry itself, and needs it
// until then to find the button.
void InventoryManager::TakeRuneOut(int slot, InventorySlot* button) {
    if (Equipment) Equipment->Unequip(slot);
    if (EquipmentUI) EquipmentUI->RemoveRuneIcon(slot);
    SetEquipped(button, false);
}

// Equips the selected grid item by its type: a rune goes into the selected or default rune slot, a
// Radoro Vud replaces the equipped one. Both the equip button and the replay of the save use this
// path.
void InventoryManager::EquipItem() {
    InventorySlot* button = SelectedInventSlot >= 0 ? FindButton(SelectedInventSlot) : nullptr;
    if (!button) return;
    const int slot = EquipSlotOrDefault();
    const int slotId = SelectedInventSlot;
    const auto& item = button->Content.ItemInSlot;

    if (item && item->ItemType == CollectibleType::Rune) {
        if (InAnyRuneSlot(slotId)) return;
        // If rune slot 2 holds slot id 7 and slot id 9 is equipped there, 7 is taken out and its
        // button freed, and the entry (2, 7) becomes (2, 9). An empty rune slot gets a new entry
        // at the end instead.
        auto entry = FindKey(_inventSlotId, slot);
        if (entry != _inventSlotId.end()) {
            // The rune already there comes out first; the slot keeps its place in the map.
            TakeRuneOut(slot, FindButton(entry->second));
            if (EquipmentUI) EquipmentUI->ResetSelectedUI();
            entry->second = slotId;
        } else {
            _inventSlotId.emplace_back(slot, slotId);
        }
        _tempRune = GetRuneInformation(*item);
        if (Equipment) Equipment->Equip(_tempRune, slot);
        SetEquipped(button, true);
        if (const RuneItemLookup* rune = FindRune(item->UniqueId); rune && EquipmentUI) {
            EquipmentUI->UpdateRuneIcon(slot, rune->RuneAffinity, kIconDelay);
            EquipmentUI->UpdateRuneHolder(FrameOf(*button), slot);
        }
    } else if (item && item->ItemType == CollectibleType::Familiar) {
        // The old button is found through _equippedFamiliarId, so it must be released before the
        // new id is stored.
        if (_equippedFamiliarId >= 0) SetEquipped(FindButton(_equippedFamiliarId), false);
        _equippedFamiliarId = slotId;
        SetEquipped(button, true);
        if (EquipmentUI) EquipmentUI->UpdateFamiliarIcon(IconOf(*button), kIconDelay);
        // Needs the new id in place, because it shows the details of whatever _equippedFamiliarId
        // names. It also brings up the Radoro Vud grid if runes were shown.
        SelectFamiliarSlot();
        if (EquipmentUI) EquipmentUI->UpdateSpiritKinHolder(FrameOf(*button));
    }
    // Reached also for an item of another type or a slot without an item, where nothing is
    // equipped and just the selection is dropped.
    SelectedInventSlot = -1;
    UpdateButton();
}

// What is taken off depends on the grid shown and not on a selected grid item. With nothing
// equipped there it returns without touching the UI.
void InventoryManager::UnequipItem() {
    const int slot = EquipSlotOrDefault();
    if (_showType == CollectibleType::Familiar) {
        if (_equippedFamiliarId < 0) return;
        SetEquipped(FindButton(_equippedFamiliarId), false);
        _equippedFamiliarId = -1;
        if (EquipmentUI) {
            EquipmentUI->ResetSelectedUI();
            EquipmentUI->RemoveFamiliarIcon();
        }
    } else if (_showType == CollectibleType::Rune) {
        auto entry = FindKey(_inventSlotId, slot);
        if (entry == _inventSlotId.end()) return;
        // The entry is erased only after this, since it supplies the slot id of the button to
        // release.
        TakeRuneOut(slot, FindButton(entry->second));
        _inventSlotId.erase(entry);
    }
    if (EquipmentUI) EquipmentUI->ResetSelectedUI();
    UpdateButton();
}

// ---------------------------------------------------------------- selling

int InventoryManager::GetSellPrice(int itemUniqueId, int level, int id) const {
    // The first catalogue entry with the item's id decides, even if a later one has the same id.
    // Callers treat a negative price as not for sale, so a price of 0 still allows the sale.
    for (const auto& entry : ItemShopDataList) {
        if (entry && entry->ItemUniqueId == itemUniqueId) return entry->GetVariantSellPrice(level, id);
    }
    return -1;
}

// Only asks for confirmation; the sale itself happens in SellItem when the player agrees. The
// price is looked up first, so that an item without one never opens the window.
void InventoryManager::RemoveItem() {
    InventorySlot* button = SelectedInventSlot >= 0 ? FindButton(SelectedInventSlot) : nullptr;
    if (!button || !button->Content.ItemInSlot || InAnyRuneSlot(SelectedInventSlot)) return;
    const CollectibleItem& item = *button->Content.ItemInSlot;
    const int price = GetSellPrice(item.UniqueId, item.Level, item.Id);
    if (price < 0) {
        eng::Log::Warning("Item " + std::to_string(item.UniqueId) + " (level " + std::to_string(item.Level) +
                          ", variant " + std::to_string(item.Id) + ") has no sell price in ItemShopDataList of '" +
                          gameObject().name + "'; it cannot be sold until the catalogue prices it");
        return;
    }
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (!windows) {
        eng::Log::Warning("No ModalWindowManager to confirm the sale on '" + gameObject().name +
                          "'; nothing is sold");
        return;
    }
    const bool indonesian = InIndonesian();
    // The window may outlive this object, so the callback holds a Ref and tests it before use.
    eng::Ref<InventoryManager> self(this);
    windows->Message(indonesian ? "Konfirmasi" : "Are you sure?",
                     indonesian ? "Apakah kamu ingin menjual barang ini?"
                                : "Are you sure you want to sell the selected item?",
                     [self] {
                         // SellItem checks the selection, the equipped state and the price again,
                         // because they are read when the player answers and not when the window
                         // opens.
                         if (self) self->SellItem();
                     },
                     nullptr, nullptr, ModalWindowType::YesNo, true, GoldIcon.get(), price, nullptr, true);
}

void InventoryManager::SellItem() {
    InventorySlot* button = SelectedInventSlot >= 0 ? FindButton(SelectedInventSlot) : nullptr;
    // Equipped items are not for sale: a rune in a slot, or the Radoro Vud taken along.
    if (!button || !button->Content.ItemInSlot || InAnyRuneSlot(SelectedInventSlot) ||
        SelectedInventSlot == _equippedFamiliarId) {
        return;
    }
    // A copy, because the button is despawned and its list entries are erased below while the
    // item's data is still needed.
    const ItemSlot sold = button->Content;
    const CollectibleItem& item = *sold.ItemInSlot;
    const int price = GetSellPrice(item.UniqueId, item.Level, item.Id);
    if (price < 0) {
        eng::Log::Warning("Item " + std::to_string(item.UniqueId) + " (level " + std::to_string(item.Level) +
                          ", variant " + std::to_string(item.Id) + ") has no sell price in ItemShopDataList of '" +
                          gameObject().name + "'; it cannot be sold until the catalogue prices it");
        return;
    }
    // Must come before the despawn, as the glow is a child of the button being sold.
    HideHighlight();
    DataManager* data = DataManager::TryGetInstance();
    // The item leaves the save record in the same step that pays for it, so no save
    // taken before the write-back can hold both the gold and the item. The tutorial's
    // rune is not in the record.
    if (data && !IsTutorial) {
        PlayerData& record = data->ActivePlayerData;
        for (const auto& owned : record.InventorySlotItemList) {
            if (owned && owned->SlotId == sold.SlotId) {
                record.RemoveItem(owned, item.ItemType);
                // The loop stops right after the removal, since it must not go on walking a list
                // that has just changed.
                break;
            }
        }
    }
    eng::Pool::Despawn(&button->gameObject());
    const auto position = FindKey(_inventoryItemDict, sold.SlotId);
    // The position in the button list is also the position in the slot list: an entry found at
    // index 3 removes index 3 from both. The slot goes first because erasing from the button list
    // invalidates the iterator the index comes from.
    _inventoryItemSlots.erase(_inventoryItemSlots.begin() + (position - _inventoryItemDict.begin()));
    _inventoryItemDict.erase(position);
    // Selecting the current slot again clears the sold id from the selection, refreshes the
    // buttons and shows the equipped item.
    if (_showType == CollectibleType::Rune) {
        SelectEquipSlot(SelectedEquipmentSlot);
    } else if (_showType == CollectibleType::Familiar) {
        SelectFamiliarSlot();
    }
    if (data) {
        data->ActivePlayerData.Money += price;
        data->NotifyDataUpdate();
    }
    AudioManager::PlayIfPresent("Buy and Sell");
}

void InventoryManager::ReturnToHome() {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadSceneAsync("Home");
}

void InventoryManager::UseRuneShard(const ItemPack& spent) {
    // Only notes what was spent; the grid and the working slots are unchanged until OnExitScene
    // leaves the units out. A zero or negative amount is ignored.
    if (spent.Amount <= 0) return;
    _usedRuneShard += spent.Amount;
    _spentItems.push_back(spent);
}

// ---------------------------------------------------------------- leaving

void InventoryManager::OnExitScene() {
    // Without a load in effect the working lists are empty, and writing them would wipe the
    // inventory in the record.
    if (!_loadInEffect) return;
    AssetBundleHandler* bundles = AssetBundleHandler::TryGetInstance();
    DataManager* data = DataManager::TryGetInstance();
    if (!bundles || !data) return;
    // The bundle is released for the tutorial as well, which is why this precedes the tutorial
    // check.
    bundles->UnloadBundle(ItemDatabaseAssetBundleName, true);
    if (IsTutorial) return;

    // The spent units were taken from the end of the inventory, so they are left out from
    // the end: the write-back then keeps exactly the slots the record still holds.
    std::vector<bool> leftOut(_inventoryItemSlots.size(), false);
    for (const ItemPack& spent : _spentItems) {
        int toLeave = spent.Amount;
        // Walks backwards with an unsigned index, so the test has to come before the decrement.
        // For slots A, B, A, A and two spent units of A, indexes 3 and 2 are left out and the
        // first A and the B are written back.
        for (size_t k = _inventoryItemSlots.size(); k-- > 0 && toLeave > 0;) {
            const auto& item = _inventoryItemSlots[k].ItemInSlot;
            // A slot already left out for an earlier pack is skipped, so two packs of the same
            // item do not count one slot twice.
            if (leftOut[k] || !item) continue;
            // A negative Level in the pack matches the item at whatever level it has.
            if (item->UniqueId != spent.UniqueId || (spent.Level >= 0 && item->Level != spent.Level)) continue;
            leftOut[k] = true;
            --toLeave;
        }
    }

    PlayerData& record = data->ActivePlayerData;
    // The record's inventory is replaced as a whole by the working slots, so anything added to the
    // record during the visit without a working slot does not remain.
    record.ClearInventory();
    for (size_t k = 0; k < _inventoryItemSlots.size(); ++k) {
        if (leftOut[k]) continue;
        const ItemSlot& slot = _inventoryItemSlots[k];
        // The record receives new ItemSlot objects, so a pointer taken from its list before this
        // no longer refers to a slot of the record. A slot without an item is filed under Others.
        record.AddItemToInventory(std::make_shared<ItemSlot>(slot),
                                  slot.ItemInSlot ? slot.ItemInSlot->ItemType : CollectibleType::Others);
    }

    record.EquipSlotKeyIdList.clear();
    record.EquipSlotValIdList.clear();
    // Written in map order, which is the order the next load replays the runes in. The two lists
    // are filled in step, because the load pairs them by index.
    for (const auto& [slot, slotId] : _inventSlotId) {
        record.EquipSlotKeyIdList.push_back(slot);
        record.EquipSlotValIdList.push_back(slotId);
    }

    KeepTotals();
    // KeepTotals does nothing when Equipment is gone, and the totals it took last are then
    // written. If none were taken in this visit, the saved ones stay untouched.
    if (_hasTotals) {
        record.RuneEquipStatus = _keptTotals;
        record.StatusEffectList = _keptStatusEffects;
        record.ResistanceList = _keptResistances;
    }
    record.EquippedFamiliarId = _equippedFamiliarId;
}

void InventoryManager::KeepTotals() {
    // Keeps the earlier copy when Equipment no longer exists. The totals are copied on each value
    // change so that leaving the screen does not depend on that object still being there.
    if (!Equipment) return;
    const CharacterEquipment& e = *Equipment;
    WeaponStatus& s = _keptTotals;
    s.Speed = e.Speed;
    s.Strength = e.Strength;
    s.Defense = e.Defense;
    s.MaxHealth = e.MaxHealth;
    s.MaxEnergy = e.MaxEnergy;
    s.CriticalRate = e.CriticalRate;
    s.CriticalMultiplier = e.CriticalMultiplier;
    s.StatusChanceMultiplier = e.StatusChanceMultiplier;
    s.UltimateBonusValue = e.UltimateBonusSkillValue;
    s.DashChargeBonusValue = e.DashChargeBonusValue;
    s.LifeAff = e.LifeAff;
    s.KnowledgeAff = e.KnowledgeAff;
    s.CourageAff = e.CourageAff;
    s.EnduranceAff = e.EnduranceAff;
    s.ControlAff = e.ControlAff;
    _keptStatusEffects = e.StatusEffectList;
    _keptResistances = e.ResistanceList;
    _hasTotals = true;
}

// Returns the buttons to the pool and resets the state of the visit without saving anything. The
// spent units are left for the next OnEnable to clear.
void InventoryManager::CleanUp() {
    // First, so that the glow is no longer a child of a button when the buttons are despawned.
    HideHighlight();
    for (const auto& [id, button] : _inventoryItemDict) {
        if (button) eng::Pool::Despawn(&button->gameObject());
    }
    _inventoryItemDict.clear();
    _inventoryItemSlots.clear();
    _inventSlotId.clear();
    // Pairs with the Add in LoadItemDatabase; without it the next visit would subscribe a second
    // time.
    if (Equipment) Equipment->OnValueChange.Remove(this, &InventoryManager::KeepTotals);
    _hasTotals = false;
    _keptStatusEffects.clear();
    _keptResistances.clear();
    _equippedFamiliarId = -1;
    SelectedInventSlot = -1;
    SelectedEquipmentSlot = -1;
    _tempSlot.reset();
    // The next visit starts on the Radoro Vud grid again, so its first slot press filters.
    _showType = CollectibleType::Familiar;
    _loadInEffect = false;
}

// ---------------------------------------------------------------- rune numbers and lookup document

void InventoryManager::BuildRuneLookupIndex() {
    _runeLookupIndex.clear();
    for (size_t i = 0; i < RuneItemsLookup.size(); ++i) {
        const RuneItemLookup* rune = RuneItemsLookup[i].get();
        // Empty entries are skipped but still count in the position, so the stored index fits
        // RuneItemsLookup itself.
        if (!rune) continue;
        // A repeated id keeps the first rune, so a copy-paste slip cannot replace an item.
        if (!_runeLookupIndex.emplace(rune->UniqueId, static_cast<int>(i)).second) {
            eng::Log::Warning("Duplicate rune id " + std::to_string(rune->UniqueId) + " in RuneItemsLookup of '" +
                              gameObject().name + "' ('" + rune->name + "'); the first entry is kept");
        }
    }
}

// Answers a position in RuneItemsLookup, or -1. The callers here use it only to test whether the
// item is a known rune.
int InventoryManager::GetRuneLookupIndex(const CollectibleItem& item) const {
    auto it = _runeLookupIndex.find(item.UniqueId);
    return it == _runeLookupIndex.end() ? -1 : it->second;
}

RuneItemLookup* InventoryManager::FindRune(int uniqueId) const {
    auto it = _runeLookupIndex.find(uniqueId);
    if (it == _runeLookupIndex.end()) return nullptr;
    return RuneItemsLookup[static_cast<size_t>(it->second)].get();
}

// Reads the values for the item's level and variant, where the variant is the item's Id. An id
// that is not in the index gives a default rune, so callers that must tell the two apart check
// GetRuneLookupIndex first.
Rune InventoryManager::GetRuneInformation(const CollectibleItem& item) const {
    Rune rune;
    const RuneItemLookup* lookup = FindRune(item.UniqueId);
    if (!lookup) return rune;
    const int l = item.Level;
    const int v = item.Id;
    rune.Health = lookup->GetHealth(l, v);
    rune.Energy = lookup->GetEnergy(l, v);
    rune.Strength = lookup->GetStrength(l, v);
    rune.Defense = lookup->GetDefense(l, v);
    rune.CriticalRate = lookup->GetCriticalRate(l, v);
    rune.CriticalMultiplier = lookup->GetCriticalMultiplier(l, v);
    // No lookup value is read for this one, so a rune built here adds nothing to it.
    rune.StatusChanceMultiplier = 0;
    rune.LifeAff = lookup->GetLife(l, v);
    rune.KnowledgeAff = lookup->GetKnowledge(l, v);
    rune.CourageAff = lookup->GetCourage(l, v);
    rune.EnduranceAff = lookup->GetEndurance(l, v);
    rune.ControlAff = lookup->GetControl(l, v);
    return rune;
}

void InventoryManager::ReadItemDatabaseDocument() {
    // Dropped first, so that a failed read leaves no document from an earlier visit and lookups
    // answer null.
    _itemDatabaseDocument.reset();
    AssetBundleHandler* bundles = AssetBundleHandler::Instance();
    if (!bundles) return;
    bool loaded = false;
    // The bundle may already be active, in which case it is used as it is and not loaded a second
    // time.
    for (const auto& bundle : bundles->ActiveAssetBundleList) {
        if (bundle && bundle->name == ItemDatabaseAssetBundleName) loaded = true;
    }
    if (!loaded) bundles->LoadBundle(ItemDatabaseAssetBundleName);
    const eng::TextAsset* text = bundles->LoadFromBundle<eng::TextAsset>(ItemDatabaseAssetBundleName, kItemLookUpName);
    if (!text) {
        eng::Log::Warning(std::string("No text asset \"") + kItemLookUpName + "\" in bundle '" +
                          ItemDatabaseAssetBundleName + "' for '" + gameObject().name +
                          "'; item lookups answer nothing until it is added");
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the one check below covers both broken JSON and a wrong top level.
    nlohmann::json parsed = nlohmann::json::parse(text->text, nullptr, false);
    if (!parsed.is_object()) {
        eng::Log::Warning(std::string("\"") + kItemLookUpName + "\" in bundle '" + ItemDatabaseAssetBundleName +
                          "' is not a JSON object; item lookups answer nothing until it is fixed");
        return;
    }
    _itemDatabaseDocument = std::move(parsed);
}

// Follows four nested keys: type name, item name, level and variant, where level 3 and variant 1
// become "Level 3" and "Id 1". Null means that some step is absent or not an object. The pointer
// leads into the stored document and is valid only until the next read replaces it.
const nlohmann::json* InventoryManager::GetItemInformation(CollectibleType itemType, const std::string& itemName,
                                                           int level, int id) const {
    if (!_itemDatabaseDocument) return nullptr;
    // Member by member: the keys are compared as they are, never read as a path.
    const std::string keys[] = {CollectibleTypeName(itemType), itemName, "Level " + std::to_string(level),
                                "Id " + std::to_string(id)};
    const nlohmann::json* node = &*_itemDatabaseDocument;
    for (const std::string& key : keys) {
        // Checked at each step, because a damaged document may hold a number or a text where the
        // next level is expected.
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node->is_object() ? node : nullptr;
}

// Turns a result of GetItemInformation into a rune and takes its null as well, which gives a zero
// rune and a warning. The work is done in _tempRune, which EquipItem also uses, so callers should
// keep the returned copy and not rely on the member.
Rune InventoryManager::LookupEntryToRune(const nlohmann::json* entry) {
    // Starts from zeros every time: nothing of an earlier rune may show through.
    _tempRune = Rune{};
    if (!entry || !entry->is_object()) {
        eng::Log::Warning("Item not defined at Database");
        return _tempRune;
    }
    _tempRune.Health = EntryInt(*entry, "Health");
    _tempRune.Energy = EntryInt(*entry, "Energy");
    _tempRune.Strength = EntryInt(*entry, "Strength");
    _tempRune.Defense = EntryInt(*entry, "Defense");
    _tempRune.CriticalRate = EntryInt(*entry, "CriticalRate");
    _tempRune.CriticalMultiplier = EntryInt(*entry, "CriticalMultiplier");
    // The five affinity members are stored in the document without the Aff suffix the fields have.
    _tempRune.LifeAff = EntryInt(*entry, "Life");
    _tempRune.KnowledgeAff = EntryInt(*entry, "Knowledge");
    _tempRune.CourageAff = EntryInt(*entry, "Courage");
    _tempRune.EnduranceAff = EntryInt(*entry, "Endurance");
    _tempRune.ControlAff = EntryInt(*entry, "Control");
    return _tempRune;
}

void InventoryManager::Reflect(eng::TypeBuilder<InventoryManager>& t) {
    using M = InventoryManager;
    // The strings are the names under which members are published to the engine, independent of
    // the C++ names. Renaming a member here leaves its published name as it was unless the string
    // changes too.
    t.Field("IsTutorial", &M::IsTutorial)
        .Field("RuneItemsLookup", &M::RuneItemsLookup)
        .Field("ItemShopDataList", &M::ItemShopDataList)
        .Field("Equipment", &M::Equipment)
        .Field("SlotPrefab", &M::SlotPrefab)
        .Field("InventoryContent", &M::InventoryContent)
        .Field("ItemDatabaseAssetBundleName", &M::ItemDatabaseAssetBundleName)
        .Field("SelectedInventSlot", &M::SelectedInventSlot)
        .Field("SelectedEquipmentSlot", &M::SelectedEquipmentSlot)
        .Field("DefaultSelectedEquipSlot", &M::DefaultSelectedEquipSlot)
        .Field("EquipButton", &M::EquipButton)
        .Field("UnequipButton", &M::UnequipButton)
        .Field("RemoveButton", &M::RemoveButton)
        .Field("EquipmentUI", &M::EquipmentUI)
        .Field("GoldIcon", &M::GoldIcon)
        .Field("SelectedInventorySlotGlow", &M::SelectedInventorySlotGlow)
        .Field("RuneRarityThreshold", &M::RuneRarityThreshold)
        .Field("FamiliarRarityThreshold", &M::FamiliarRarityThreshold)
        .Method("SelectEquipSlot", &M::SelectEquipSlot)
        .Method("SelectFamiliarSlot", &M::SelectFamiliarSlot)
        .Method("SelectInventSlot", &M::SelectInventSlot)
        .Method("EquipItem", &M::EquipItem)
        .Method("UnequipItem", &M::UnequipItem)
        .Method("RemoveItem", &M::RemoveItem)
        .Method("SellItem", &M::SellItem)
        .Method("ReturnToHome", &M::ReturnToHome);
}

ENG_REGISTER(InventoryManager, eng::Behaviour)

}  // namespace game
