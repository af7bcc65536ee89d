/*
 * Runs a shop window that sells catalogue items to the player and buys inventory items back.
 * Enabling it spawns a panel for each purchasable variant and then fills the sell list from the
 * player record; mode and filter decide which panels are active. Clicking a panel stores a
 * selection and fills the detail view, and the buy or sell buttons act on that selection after a
 * yes/no window. Panels and the data behind them sit in parallel lists joined by index, so an
 * entry must be added to or removed from all of its lists together. Money, stock and inventory
 * live in the active player record, and listeners are notified once a deal has been fully written
 * to it.
 */
#include "game/progression/Shop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/FadeShortcuts.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/core/IconLoader.h"
#include "game/progression/OwnAmount.h"
#include "game/progression/OwnedUnits.h"
#include "game/story/QuestManager.h"

namespace game {

namespace {

// Read afresh when a message window is about to open, so a language change applies to the next
// message without any state kept here.
bool InIndonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

// Shut means flattened in height alone: x and z stay at 1, so panels unfold and fold vertically.
const eng::Vector3 kShut(1, 0, 1);
const eng::Vector3 kOpen(1, 1, 1);
// One step of the window animation, in seconds. Closing the shop is timed as two such steps, so
// changing this keeps both halves in proportion.
constexpr float kTween = 0.2f;
// Seconds between amount steps while a button stays held, once the longer initial wait is over.
constexpr float kRepeatStep = 0.1f;

// Points into the DataManager's own record rather than at a copy, so writes through it change the
// player's data directly. It is null without a DataManager, and callers fetch it again for each
// operation instead of storing it.
PlayerData* Record() {
    DataManager* data = DataManager::TryGetInstance();
    return data ? &data->ActivePlayerData : nullptr;
}

// Call this after the record is completely updated, since whoever listens may read it straight
// away.
void Notify() {
    if (DataManager* data = DataManager::TryGetInstance()) data->NotifyDataUpdate();
}

// Doubles as the test for whether a stack is selected: the sell code stores -1 in _sellUniqueId
// for a single slot and relies on that id not being in the database.
bool Known(int uniqueId) {
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    return database && database->HasItemData(uniqueId);
}

// An id the database lacks counts as Others. Callers that must tell the two apart, such as the
// filter, ask Known first.
CollectibleType KindOf(int uniqueId) {
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    return database && database->HasItemData(uniqueId) ? database->GetItemType(uniqueId) : CollectibleType::Others;
}

// Returns null if either the database or the icon loader is absent, so callers must accept a
// missing sprite.
eng::Sprite* IconOf(int uniqueId) {
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    IconLoader* icons = IconLoader::TryGetInstance();
    if (!database || !icons) return nullptr;
    return icons->LoadIcon(database->GetItemIconBundleName(uniqueId), database->GetItemIconName(uniqueId));
}

std::string NameOf(int uniqueId) {
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    return database ? database->GetItemName(uniqueId).value_or("") : "";
}

// Levels mean nothing for key items and consumables.
std::string NameWithLevel(int uniqueId, int level) {
    // As an example, a rune named "Ember" at level 3 becomes "Ember Level 3", while a consumable
    // keeps its bare name.
    std::string name = NameOf(uniqueId);
    const CollectibleType kind = KindOf(uniqueId);
    if (kind != CollectibleType::KeyItem && kind != CollectibleType::Consumable) name += " Level " + std::to_string(level);
    return name;
}

// Orders by level first and by id within a level, so level 1 with id 40 comes before level 2 with
// id 7. Both slots and their items are dereferenced without a check, so empty slots must be
// filtered out before sorting.
bool SlotOrder(const std::shared_ptr<ItemSlot>& a, const std::shared_ptr<ItemSlot>& b) {
    if (a->ItemInSlot->Level != b->ItemInSlot->Level) return a->ItemInSlot->Level < b->ItemInSlot->Level;
    return a->ItemInSlot->UniqueId < b->ItemInSlot->UniqueId;
}

void SetShown(const eng::Ref<eng::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// --- Mode and filters

void Shop::SetMode(ShopMode mode) {
    // The sound depends on a real change. ShowShop passes the current mode back in just to reapply
    // visibility, and that call stays silent here.
    if (mode != _shopMode) AudioManager::PlayIfPresent("Button Press");
    _shopMode = mode;
    ApplyModeAndFilter();
}

// An empty filter means all kinds. Like a mode change, this ends in ApplyModeAndFilter and
// therefore also closes the detail view and drops the selection.
void Shop::SetItemTypeFilter(std::optional<CollectibleType> filter) {
    if (filter != _typeFilterMode) AudioManager::PlayIfPresent("Button Press");
    _typeFilterMode = filter;
    ApplyModeAndFilter();
}

// Decides whether a kind passes the current filter. The Others filter is a group: it takes in
// consumables too, and key items while buying. Runes and familiars match their own filter exactly.
// An item missing from the database shows up just when no filter is set, because its kind can't be
// relied on.
bool Shop::FilterShows(CollectibleType kind, bool known) const {
    if (!_typeFilterMode) return true;
    if (!known) return false;
    if (*_typeFilterMode == CollectibleType::Others) {
        if (kind == CollectibleType::Consumable || kind == CollectibleType::Others) return true;
        // Key items are bought but never sold.
        return _shopMode == ShopMode::Buy && kind == CollectibleType::KeyItem;
    }
    return kind == *_typeFilterMode;
}

// Reapplies visibility to both lists from scratch, so it can be called after any change of mode,
// filter or list content. Panels of the inactive mode are hidden whatever the filter says.
void Shop::ApplyModeAndFilter() {
    const bool buy = _shopMode == ShopMode::Buy;
    if (BuyButton) BuyButton->gameObject().SetActive(buy);
    if (SellButton) SellButton->gameObject().SetActive(!buy);
    for (size_t i = 0; i < _buyPanelList.size(); ++i) {
        ItemDisplayUI* panel = _buyPanelList[i].get();
        if (!panel) continue;
        // Several panels can share one catalogue entry, one per variant, so the entry is reached
        // through the stored data index and not through the panel's own position.
        const ItemInShopData* entry = ItemShopDataList[_dataIndexInPanelList[i]].get();
        const int uniqueId = entry ? entry->ItemUniqueId : -1;
        const bool known = Known(uniqueId);
        panel->gameObject().SetActive(buy && FilterShows(known ? KindOf(uniqueId) : CollectibleType::Others, known));
    }
    for (size_t i = 0; i < _sellPanelList.size(); ++i) {
        ItemDisplayUI* panel = _sellPanelList[i].get();
        if (!panel) continue;
        // The kind comes from the slot's item here, and known is passed as true because
        // RefreshSellList lists no item the database lacks.
        const CollectibleType kind = _sellSlotList[i]->ItemInSlot->ItemType;
        panel->gameObject().SetActive(!buy && FilterShows(kind, true));
    }
    // The selected item may just have been hidden, so the selection is cleared along with the
    // detail view. Otherwise a buy or sell button could act on something no longer on screen.
    CloseDetail();
}

// Switching between buying and selling resets the filter to all. The active filter button is made
// non-interactable as its selected state, and the other three are released. The filter is cleared
// before the mode is set, so the final pass in SetMode already sees both new values.
void Shop::ChangeMode(bool sell) {
    SetItemTypeFilter(std::nullopt);
    if (AllFilterButton) {
        AllFilterButton->Select();
        AllFilterButton->SetInteractable(false);
    }
    for (const auto* button : {&ItemsFilterButton, &RuneFilterButton, &SpiritFilterButton}) {
        if (*button) (*button)->SetInteractable(true);
    }
    SetMode(sell ? ShopMode::Sell : ShopMode::Buy);
}

// --- Life cycle

void Shop::Awake() {
    struct Binding {
        eng::Ref<eng::Button>* button;
        std::optional<CollectibleType> filter;
    };
    // The items button maps to Others, which FilterShows widens to consumables and key items.
    const Binding bindings[] = {{&AllFilterButton, std::nullopt},
                                {&ItemsFilterButton, CollectibleType::Others},
                                {&RuneFilterButton, CollectibleType::Rune},
                                {&SpiritFilterButton, CollectibleType::Familiar}};
    // The listeners hold a Ref and test it before use, so a click arriving after the shop is gone
    // does nothing. Existing listeners are removed first, so a button ends up with one filter
    // handler.
    eng::Ref<Shop> self(this);
    for (const Binding& b : bindings) {
        if (!*b.button) continue;
        (*b.button)->onClick.RemoveAllListeners();
        // Copied out of the local table because the listener outlives this method.
        const std::optional<CollectibleType> filter = b.filter;
        (*b.button)->onClick.AddListener([self, filter] {
            if (self) self->SetItemTypeFilter(filter);
        });
    }
}

void Shop::OnEnable() {
    BuildBuyList();
    // BuildBuyList closes the detail itself through SetMode, but returns early with an empty
    // catalogue or without a panel prefab. This call covers those cases.
    CloseDetail();
}

// Takes a panel from the pool and parents it to the list content. A null result means no panel can
// be made, and both list builders stop there rather than store an entry without one.
ItemDisplayUI* Shop::SpawnPanel() {
    if (!ItemDisplayPrefab) {
        eng::Log::Warning("Shop on '" + gameObject().name + "' has no ItemDisplayPrefab; the lists stay empty");
        return nullptr;
    }
    eng::Transform* content = ItemShopContent ? &ItemShopContent->transform() : nullptr;
    ItemDisplayUI* panel =
        eng::Pool::Spawn(*ItemDisplayPrefab, content ? content->position() : eng::Vector3(), std::nullopt, content);
    // The scale is set explicitly after parenting, so a reused panel starts at full size whatever
    // it had before.
    if (panel) panel->transform().SetLocalScale(kOpen);
    return panel;
}

// Makes a panel unclickable and puts the out-of-stock badge on it. Used both while building the
// list and right after the last unit is bought. The button and image are disabled even if there is
// no badge prefab.
void Shop::MarkSoldOut(ItemDisplayUI& panel) {
    if (eng::Button* button = panel.GetComponent<eng::Button>()) button->SetEnabled(false);
    if (eng::Image* image = panel.GetComponent<eng::Image>()) image->SetEnabled(false);
    if (!OutOfStockPrefab) return;
    eng::GameObject* badge = eng::Pool::Spawn(*OutOfStockPrefab, panel.transform().position(), std::nullopt,
                                              &panel.transform());
    if (!badge) return;
    // The badge was spawned at the panel's world position, so the prefab's local placement is
    // copied back to keep the authored offset relative to the panel.
    badge->transform().SetLocalPosition(OutOfStockPrefab->transform().localPosition());
    badge->transform().SetLocalRotation(OutOfStockPrefab->transform().localRotation());
    badge->transform().SetLocalScale(kOpen);
}

// Creates a panel per variant that is not sell-only and fits the player's story progress. The
// panel, its data index and its variant index are pushed together, since later lookups join the
// three lists by position. The sell list is filled before SetMode, so a single visibility pass
// covers both lists.
void Shop::BuildBuyList() {
    if (ItemShopDataList.empty()) return;
    PlayerData* record = Record();
    // Without a player record the story counts as 0, so variants open at the very start still
    // appear.
    const int story = record ? record->StoryProgression : 0;
    for (size_t d = 0; d < ItemShopDataList.size(); ++d) {
        const ItemInShopData* entry = ItemShopDataList[d].get();
        if (!entry || entry->SellOnly) continue;
        for (size_t v = 0; v < entry->ItemVariantList.size(); ++v) {
            const ItemInShopVariant& variant = entry->ItemVariantList[v];
            // Both ends are inclusive: with MinStory 3 and MaxStory 5 a variant shows at story 3,
            // 4 and 5 and is left out at 2 or 6.
            if (story < variant.MinStory || story > variant.MaxStory) continue;
            // A negative stock means unlimited. Limited variants start from the authored number
            // but are then tracked in the player record.
            int stock = -1;
            if (variant.Stock >= 0) {
                stock = variant.Stock;
                if (record) {
                    // A negative answer means this variant has no stock record yet, so one is
                    // created from the authored number. With an authored stock of 3 the first
                    // visit records 3; after three purchases the record says 0, which is not
                    // negative, so the variant stays sold out on later visits instead of being
                    // refilled.
                    if (record->GetItemStock(entry->ItemUniqueId, variant.Level, variant.Id) < 0) {
                        record->AddNewItemStock(ItemPack{entry->ItemUniqueId, variant.Level, variant.Id, variant.Stock});
                    }
                    stock = record->GetItemStock(entry->ItemUniqueId, variant.Level, variant.Id);
                }
            }
            ItemDisplayUI* panel = SpawnPanel();
            if (!panel) return;
            panel->SetItem(IconOf(entry->ItemUniqueId), NameOf(entry->ItemUniqueId), variant.BuyPrice, variant.Level,
                           entry->ItemUniqueId);
            if (OwnAmount* own = panel->GetComponent<OwnAmount>()) own->SetItem(-1, variant.Level);
            eng::Button* button = panel->GetComponent<eng::Button>();
            // Panels come from a pool, so a handler from earlier use has to go before a new one is
            // added, or a click would also open the old item.
            if (button) button->onClick.RemoveAllListeners();
            if (stock != 0) {
                if (button) {
                    // MarkSoldOut turns the button and image off, so a reused panel needs both
                    // switched on again.
                    button->SetEnabled(true);
                    eng::Ref<Shop> self(this);
                    eng::Ref<ItemDisplayUI> shown(panel);
                    const int dataIndex = static_cast<int>(d);
                    const int variantIndex = static_cast<int>(v);
                    // The indices are captured by value, and the frame sprite is read at click
                    // time through a Ref, so a vanished panel gives a null frame instead of a
                    // dangling pointer.
                    button->onClick.AddListener([self, shown, dataIndex, variantIndex] {
                        if (!self) return;
                        eng::Sprite* frame = shown && shown->IconHolder ? shown->IconHolder->sprite().get() : nullptr;
                        self->ShowBuyDetail(dataIndex, variantIndex, frame);
                    });
                }
                if (eng::Image* image = panel->GetComponent<eng::Image>()) image->SetEnabled(true);
            } else {
                MarkSoldOut(*panel);
            }
            _buyPanelList.emplace_back(panel);
            _dataIndexInPanelList.push_back(static_cast<int>(d));
            _itemVariantIndexInPanelList.push_back(static_cast<int>(v));
        }
    }
    RefreshSellList();
    SetMode(ShopMode::Buy);
    // SetMode and the initial filter do not touch these buttons, so their selected look for buying
    // and all kinds is set here by hand.
    for (const auto* button : {&BuyFilterButton, &AllFilterButton}) {
        if (!*button) continue;
        (*button)->Select();
        (*button)->SetInteractable(false);
    }
    if (SpiritFilterButton) SpiritFilterButton->gameObject().SetActive(false);
}

// --- Prices and counts

int Shop::GetSellPrice(int itemUniqueId, int level, int id) const {
    for (const auto& entry : ItemShopDataList) {
        if (entry && entry->ItemUniqueId == itemUniqueId) return entry->GetVariantSellPrice(level, id);
    }
    return -1;
}

int Shop::OwnedAt(int uniqueId, int level) const {
    PlayerData* record = Record();
    return record ? OwnedUnits(*record, uniqueId, level) : 0;
}

// --- The sell list

void Shop::DropSellPanel(size_t index) {
    // Returns the panel to the pool and then erases the same index from both lists. Everything
    // behind that index moves down by one, so a caller looping over the lists must go backwards or
    // stop after the call. For a stacked item the caller must also remove its id from
    // _uniqueIdInInventoryList.
    if (ItemDisplayUI* panel = _sellPanelList[index].get()) eng::Pool::Despawn(&panel->gameObject());
    _sellPanelList.erase(_sellPanelList.begin() + static_cast<std::ptrdiff_t>(index));
    _sellSlotList.erase(_sellSlotList.begin() + static_cast<std::ptrdiff_t>(index));
}

// Brings the sell list in line with the inventory in two passes: first drop panels whose item is
// gone, then add panels for items not listed yet. Consumables and Others share one panel per id,
// recorded in _uniqueIdInInventoryList, while other kinds get one per slot. Panels that are still
// valid are left alone, so it can be called repeatedly.
void Shop::RefreshSellList() {
    PlayerData* record = Record();
    if (!record) return;
    bool sort = false;
    auto stacked = [this](int uniqueId) {
        return std::find(_uniqueIdInInventoryList.begin(), _uniqueIdInInventoryList.end(), uniqueId) !=
               _uniqueIdInInventoryList.end();
    };
    // Runs from the back because DropSellPanel shifts the later entries down; the indices still to
    // be visited stay valid.
    for (size_t i = _sellSlotList.size(); i-- > 0;) {
        // A shared copy keeps the slot alive past the drop, which erases the list's own pointer to
        // it.
        const std::shared_ptr<ItemSlot> slot = _sellSlotList[i];
        const int uniqueId = slot->ItemInSlot->UniqueId;
        if (stacked(uniqueId)) {
            // A stack's panel survives as long as a unit is left, even if the particular slot it
            // was made from has gone.
            if (OwnedAt(uniqueId, 1) >= 1) continue;
        } else {
            const auto& owned = record->InventorySlotItemList;
            if (std::find(owned.begin(), owned.end(), slot) != owned.end()) continue;
        }
        DropSellPanel(i);
        // Without this, stacked would go on reporting the id as listed, and the item would get no
        // panel when the player obtains it again. For items listed by slot there is no matching
        // id, so nothing is erased.
        std::erase(_uniqueIdInInventoryList, uniqueId);
        sort = true;
    }

    const int familiarSlot = record->EquippedFamiliarId;
    _equippedRuneSlotIdList = record->EquipSlotValIdList;
    std::vector<std::shared_ptr<ItemSlot>> ordered;
    // Empty slots are filtered here, which is what lets SlotOrder dereference freely. Sorting
    // works on a copy, so the order of the inventory itself is unchanged.
    for (const auto& slot : record->InventorySlotItemList) {
        if (slot && slot->ItemInSlot) ordered.push_back(slot);
    }
    std::stable_sort(ordered.begin(), ordered.end(), SlotOrder);
    for (const auto& slot : ordered) {
        const CollectibleItem& item = *slot->ItemInSlot;
        if (item.ItemType == CollectibleType::KeyItem) continue;
        if (std::find(_sellSlotList.begin(), _sellSlotList.end(), slot) != _sellSlotList.end()) continue;
        // Equipped familiars and runes are skipped, so gear in use is not offered for sale.
        if (slot->SlotId == familiarSlot) continue;
        if (std::find(_equippedRuneSlotIdList.begin(), _equippedRuneSlotIdList.end(), slot->SlotId) !=
            _equippedRuneSlotIdList.end()) {
            continue;
        }
        // For stacked kinds the first slot in sorted order makes the panel and the rest are
        // skipped. Three slots holding the same consumable therefore give one panel, and the owned
        // count covers the units.
        if (!Known(item.UniqueId) || stacked(item.UniqueId)) continue;
        ItemDisplayUI* panel = SpawnPanel();
        if (!panel) return;
        // New panels start hidden because this also runs after a purchase, when the buy list is on
        // screen. The next ApplyModeAndFilter shows them if they fit.
        panel->gameObject().SetActive(false);
        panel->SetItem(IconOf(item.UniqueId), NameOf(item.UniqueId), GetSellPrice(item.UniqueId, item.Level, item.Id),
                       item.Level, item.UniqueId);
        if (OwnAmount* own = panel->GetComponent<OwnAmount>()) own->SetItem(item.UniqueId, item.Level);
        const CollectibleType kind = KindOf(item.UniqueId);
        eng::Ref<Shop> self(this);
        eng::Ref<ItemDisplayUI> shown(panel);
        auto frameOf = [shown]() -> eng::Sprite* {
            return shown && shown->IconHolder ? shown->IconHolder->sprite().get() : nullptr;
        };
        if (eng::Button* button = panel->GetComponent<eng::Button>()) {
            button->onClick.RemoveAllListeners();
            // Stacks open by id and can be sold in an amount, priced as level 1. Other kinds open
            // by slot, because two runes with the same id can differ in level.
            if (kind == CollectibleType::Consumable || kind == CollectibleType::Others) {
                const int uniqueId = item.UniqueId;
                button->onClick.AddListener([self, uniqueId, frameOf] {
                    if (self) self->ShowStackSellDetail(uniqueId, 1, frameOf());
                });
            } else {
                // The handler holds the slot weakly so that a panel's listener does not keep a
                // removed item alive.
                std::weak_ptr<ItemSlot> weak = slot;
                button->onClick.AddListener([self, weak, frameOf] {
                    if (auto s = weak.lock(); s && self) self->ShowSellDetail(s, frameOf());
                });
            }
        }
        // Must be recorded before the next slot is looked at, since stacked checks this list to
        // avoid a second panel for the same id.
        if (kind == CollectibleType::Consumable || kind == CollectibleType::Others) {
            _uniqueIdInInventoryList.push_back(item.UniqueId);
        }
        _sellPanelList.emplace_back(panel);
        _sellSlotList.push_back(slot);
    }
    // Fresh panels are appended in sorted order among themselves, so a refresh that starts from an
    // empty list needs no extra sort.
    if (sort) SortSellList();
}

// Reorders the panels on screen without moving anything in the lists, so panels and slots stay
// matched by index. Slots at levels 3, 1 and 2 give the order 1, 2, 0: the panel at index 1
// becomes the first sibling and the panel at index 0 the last.
void Shop::SortSellList() {
    std::vector<size_t> order(_sellSlotList.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return SlotOrder(_sellSlotList[a], _sellSlotList[b]); });
    for (size_t position = 0; position < order.size(); ++position) {
        if (ItemDisplayUI* panel = _sellPanelList[order[position]].get()) {
            panel->transform().SetSiblingIndex(static_cast<int>(position));
        }
    }
}

// --- Detail panel

void Shop::CloseDetail() {
    _showDetail = false;
    SetShown(DetailPanel, false);
    if (IconImage) IconImage->gameObject().SetActive(false);
    if (IconHolderImage) IconHolderImage->gameObject().SetActive(false);
    SetText(ItemNameText, "");
    SetText(ItemDescText, "");
    SetText(OwnAmountText, "");
    _sellAmount = 0;
    _buySelectedDataIndex = -1;
    _buySelectedVariantIndex = -1;
    _sellSlot.reset();
}

namespace {

void ShowIcon(const eng::Ref<eng::Image>& image, eng::Sprite* sprite) {
    // The image object is activated as well because CloseDetail switches it off. A null sprite is
    // passed on as it is.
    if (!image) return;
    image->gameObject().SetActive(true);
    image->SetSprite(sprite);
}

}  // namespace

// Fills the detail view for a catalogue variant and stores its indices as the buy selection.
// Invalid indices are rejected before anything changes, so BuyItem and Purchase can index the
// catalogue without checking the bounds again.
void Shop::ShowBuyDetail(int dataIndex, int variantIndex, eng::Sprite* frame) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(ItemShopDataList.size())) return;
    const ItemInShopData* entry = ItemShopDataList[dataIndex].get();
    if (!entry || entry->ItemVariantList.empty() || variantIndex < 0 ||
        variantIndex >= static_cast<int>(entry->ItemVariantList.size())) {
        return;
    }
    AudioManager::PlayIfPresent("Click");
    _showDetail = true;
    SetShown(DetailPanel, true);
    const int uniqueId = entry->ItemUniqueId;
    const int level = entry->ItemVariantList[variantIndex].Level;
    ShowIcon(IconImage, IconOf(uniqueId));
    ShowIcon(IconHolderImage, frame);
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    if (database && database->HasItemData(uniqueId)) {
        SetText(ItemNameText, NameWithLevel(uniqueId, level));
        SetText(ItemLevelDescText, database->GetLevelDescription(uniqueId, level, false).value_or(""));
        SetText(ItemDescText, database->GetItemDescription(uniqueId, level).value_or(""));
    }
    if (OwnAmountText) {
        // The whole owned section is switched on through the label's parent, since a sell detail
        // may have hidden it.
        if (eng::Transform* section = OwnAmountText->transform().parent()) section->gameObject().SetActive(true);
        OwnAmountText->SetText(std::to_string(OwnedAt(uniqueId, level)));
    }
    _buySelectedDataIndex = dataIndex;
    _buySelectedVariantIndex = variantIndex;
}

// Shows one particular slot for sale. The slot must still be in the inventory: a panel can outlive
// its item until the next refresh, and such a click is ignored.
void Shop::ShowSellDetail(const std::shared_ptr<ItemSlot>& slot, eng::Sprite* frame) {
    PlayerData* record = Record();
    if (!record || !slot || !slot->ItemInSlot) return;
    const auto& owned = record->InventorySlotItemList;
    if (std::find(owned.begin(), owned.end(), slot) == owned.end()) return;
    AudioManager::PlayIfPresent("Click");
    _showDetail = true;
    SetShown(DetailPanel, true);
    _sellAmount = 0;
    const CollectibleItem& item = *slot->ItemInSlot;
    ShowIcon(IconImage, IconOf(item.UniqueId));
    ShowIcon(IconHolderImage, frame);
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    if (database && database->HasItemData(item.UniqueId)) {
        SetText(ItemNameText, NameWithLevel(item.UniqueId, item.Level));
        SetText(ItemLevelDescText, database->GetLevelDescription(item.UniqueId, item.Level, false).value_or(""));
        SetText(ItemDescText, database->GetItemDescription(item.UniqueId, item.Level).value_or(""));
    }
    // The owned count is shown just for Others here; for a single rune or familiar the section is
    // hidden.
    const bool showOwned = item.ItemType == CollectibleType::Others;
    if (OwnAmountText) {
        if (eng::Transform* section = OwnAmountText->transform().parent()) section->gameObject().SetActive(showOwned);
        if (showOwned) OwnAmountText->SetText(std::to_string(OwnedAt(item.UniqueId, item.Level)));
    }
    // The slot and the stack id exclude each other. Setting the id to -1 sends SellItem and
    // SellStack down the single-slot path even if a stack was selected earlier.
    _sellSlot = slot;
    _sellUniqueId = -1;
}

// Shows a stacked item by id. It starts with an amount of 1, which is also the lowest that
// AddSellAmount allows, and does nothing if no unit is owned any more.
void Shop::ShowStackSellDetail(int uniqueId, int level, eng::Sprite* frame) {
    if (OwnedAt(uniqueId, level) < 1) return;
    AudioManager::PlayIfPresent("Click");
    _showDetail = true;
    SetShown(DetailPanel, true);
    _sellAmount = 1;
    SetText(SellAmountText, "1");
    if (IconImage) IconImage->gameObject().SetActive(true);
    if (IconHolderImage) IconHolderImage->gameObject().SetActive(true);
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    if (!database || !database->HasItemData(uniqueId)) return;
    ShowIcon(IconImage, IconOf(uniqueId));
    ShowIcon(IconHolderImage, frame);
    SetText(ItemNameText, NameWithLevel(uniqueId, level));
    SetText(ItemLevelDescText, database->GetLevelDescription(uniqueId, level, false).value_or(""));
    SetText(ItemDescText, database->GetItemDescription(uniqueId, level).value_or(""));
    const bool showOwned = KindOf(uniqueId) == CollectibleType::Others;
    if (OwnAmountText) {
        if (eng::Transform* section = OwnAmountText->transform().parent()) section->gameObject().SetActive(showOwned);
        if (showOwned) OwnAmountText->SetText(std::to_string(OwnedAt(uniqueId, level)));
    }
    // The counterpart of ShowSellDetail: the slot is cleared and the id stored, so the sale goes
    // by amount.
    _sellSlot.reset();
    _sellUniqueId = uniqueId;
}

// --- Buying

void Shop::BuyItem() {
    if (_buySelectedDataIndex < 0 || _buySelectedVariantIndex < 0) return;
    PlayerData* record = Record();
    if (!record) return;
    const ItemInShopData& entry = *ItemShopDataList[_buySelectedDataIndex];
    const ItemInShopVariant& variant = entry.ItemVariantList[_buySelectedVariantIndex];
    // A sold-out variant stays in the detail after its last unit went.
    if (variant.Stock >= 0 && record->GetItemStock(entry.ItemUniqueId, variant.Level, variant.Id) == 0) {
        eng::Log::Warning("Shop on '" + gameObject().name + "': item " + std::to_string(entry.ItemUniqueId) +
                          " level " + std::to_string(variant.Level) + " variant " + std::to_string(variant.Id) +
                          " is sold out; nothing is bought");
        return;
    }
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (!windows) {
        eng::Log::Warning("No ModalWindowManager for the shop on '" + gameObject().name + "'; nothing is bought");
        return;
    }
    const bool indonesian = InIndonesian();
    // Having exactly the price is enough: 100 gold buys an item costing 100, while 99 brings up
    // the message.
    if (record->Money < variant.BuyPrice) {
        windows->Message(indonesian ? "Gold Tidak Cukup" : "Insufficient Gold",
                         indonesian ? "Kamu tidak memiliki Gold yang cukup untuk membeli barang ini."
                                    : "You don't have enough Gold to buy this item.",
                         true);
        return;
    }
    eng::Ref<Shop> self(this);
    windows->Message(indonesian ? "Konfirmasi" : "Are you sure?",
                     indonesian ? "Apakah kamu yakin ingin membeli barang ini?"
                                : "Are you sure you want to buy this item?",
                     [self] {
                         // The selection is not captured. Purchase reads it again when the answer
                         // comes, which is why it repeats the selection and stock checks.
                         if (self) self->Purchase();
                     },
                     nullptr, nullptr, ModalWindowType::YesNo, true, IconImage ? IconImage->sprite().get() : nullptr,
                     -1, IconHolderImage ? IconHolderImage->sprite().get() : nullptr, true);
}

// Carries out the confirmed purchase: item in, gold out, stock down, then the panels and counts
// follow. All refusals come before the first change, so a rejected purchase leaves inventory and
// gold as they were.
void Shop::Purchase() {
    if (_buySelectedDataIndex < 0 || _buySelectedVariantIndex < 0) return;
    PlayerData* record = Record();
    if (!record) return;
    const ItemInShopData& entry = *ItemShopDataList[_buySelectedDataIndex];
    const ItemInShopVariant& variant = entry.ItemVariantList[_buySelectedVariantIndex];
    if (!Known(entry.ItemUniqueId)) {
        eng::Log::Warning("Not found in database");
        return;
    }
    if (variant.Stock >= 0) {
        // Creates the missing stock record first, because the check below would otherwise read its
        // negative value as sold out.
        if (record->GetItemStock(entry.ItemUniqueId, variant.Level, variant.Id) < 0) {
            record->AddNewItemStock(ItemPack{entry.ItemUniqueId, variant.Level, variant.Id, variant.Stock});
        }
        if (record->GetItemStock(entry.ItemUniqueId, variant.Level, variant.Id) <= 0) {
            eng::Log::Warning("Shop on '" + gameObject().name + "': item " + std::to_string(entry.ItemUniqueId) +
                              " level " + std::to_string(variant.Level) + " variant " + std::to_string(variant.Id) +
                              " is sold out; nothing is bought");
            return;
        }
    }
    AudioManager::PlayIfPresent("Buy and Sell");
    const CollectibleType kind = KindOf(entry.ItemUniqueId);
    record->AddItemToInventory(CollectibleItem{entry.ItemUniqueId, kind, variant.Level, variant.Id}, kind);
    record->Money -= variant.BuyPrice;
    if (variant.Stock >= 0) {
        // Buying from a stock of 1 leaves 0, and the matching panel is marked sold out at once.
        // Both the data index and the variant index must match, as other variants of the same item
        // may still be in stock.
        const int left = record->GetItemStock(entry.ItemUniqueId, variant.Level, variant.Id) - 1;
        record->UpdateItemStock(entry.ItemUniqueId, variant.Level, variant.Id, left);
        if (left <= 0) {
            for (size_t i = 0; i < _buyPanelList.size(); ++i) {
                if (_dataIndexInPanelList[i] == _buySelectedDataIndex &&
                    _itemVariantIndexInPanelList[i] == _buySelectedVariantIndex && _buyPanelList[i]) {
                    MarkSoldOut(*_buyPanelList[i]);
                }
            }
        }
    }
    // The detail view stays open after buying so the player can buy again, so its owned count is
    // updated in place.
    SetText(OwnAmountText, std::to_string(OwnedAt(entry.ItemUniqueId, variant.Level)));
    Notify();
    // The bought item may need a sell panel. The refresh appends it at the end, and the explicit
    // sort then moves it to its place, as the refresh by itself sorts just when it dropped
    // something.
    RefreshSellList();
    SortSellList();
}

// --- Selling

void Shop::ReportSale(int amount) {
    if (QuestManager* quests = QuestManager::TryGetInstance()) {
        quests->UpdateQuest("Sell Abyssal Item", amount);
        quests->UpdateAchievement("Sell Abyssal Item", amount, -1, false);
    }
}

// Entry point for selling from the detail view. A stack opens the amount picker at 1; without a
// stack id there is nothing to count, so it goes straight to the confirmation.
void Shop::ShowAmountWindow() {
    if (!Known(_sellUniqueId)) {
        _sellAmount = -1;
        SellItem();
        return;
    }
    AudioManager::PlayIfPresent("Button Press");
    _sellAmount = 1;
    SetText(SellAmountText, "1");
    SetShown(AmountSection, true);
    if (AmountPanel) OpenPanelScale(*AmountPanel, 0.0f);
}

void Shop::OpenPanelScale(eng::GameObject& panel, float delay) {
    eng::tween::KillTarget(&panel.transform());
    // Flattened right away, so the panel is already invisible during the delay and does not flash
    // at full size before it unfolds. Earlier tweens on it are stopped first so that two do not
    // drive the same scale.
    panel.transform().SetLocalScale(kShut);
    eng::tween::Scale(panel.transform(), kOpen, kTween).SetEase(eng::Ease::InExpo).SetDelay(delay);
}

// Asks for confirmation of a sale. It handles both paths, a stack by id and a single slot, and
// gives both the same yes handler, since SellStack hands over to SellSingle when no stack is
// selected.
void Shop::SellItem() {
    const bool stack = Known(_sellUniqueId);
    if (!_sellSlot && !stack) return;
    // Ends a held plus or minus button, so the amount cannot keep changing behind the question and
    // differ from the total it shows.
    StopAmountRepeat();
    // Stacks are priced as level 1 and id 0, the same arguments SellStack uses, so the total shown
    // matches what is paid.
    const int unitPrice = stack ? GetSellPrice(_sellUniqueId, 1, 0)
                                : GetSellPrice(_sellSlot->ItemInSlot->UniqueId, _sellSlot->ItemInSlot->Level,
                                               _sellSlot->ItemInSlot->Id);
    if (unitPrice < 0) {
        const int uniqueId = stack ? _sellUniqueId : _sellSlot->ItemInSlot->UniqueId;
        eng::Log::Warning("Shop on '" + gameObject().name + "': item " + std::to_string(uniqueId) +
                          " has no sell price in ItemShopDataList; it cannot be sold until the catalogue prices it");
        return;
    }
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (!windows) {
        eng::Log::Warning("No ModalWindowManager for the shop on '" + gameObject().name + "'; nothing is sold");
        return;
    }
    const bool indonesian = InIndonesian();
    eng::Ref<Shop> self(this);
    auto yes = [self] {
        if (self) self->SellStack();
    };
    eng::Sprite* frame = IconHolderImage ? IconHolderImage->sprite().get() : nullptr;
    // A stack's question shows the gold icon and the total: 4 units at 25 each give 100. A single
    // item shows its own icon and passes -1 in place of a total.
    if (stack) {
        const std::string name = NameOf(_sellUniqueId);
        windows->Message(indonesian ? "Konfirmasi" : "Are you sure?",
                         indonesian ? "Apakah kamu yakin ingin menjual " + name + "?"
                                    : "Are you sure you want to sell <B><color=#39FF00>" + name + "</color></B>?",
                         yes, nullptr, nullptr, ModalWindowType::YesNo, true, GoldIcon.get(), unitPrice * _sellAmount,
                         frame, true);
    } else {
        windows->Message(indonesian ? "Konfirmasi" : "Are you sure?",
                         indonesian ? "Apakah kamu yakin ingin menjual barang ini?"
                                    : "Are you sure you want to sell this item?",
                         yes, nullptr, nullptr, ModalWindowType::YesNo, true,
                         IconImage ? IconImage->sprite().get() : nullptr, -1, frame, true);
    }
}

// Sells the selected slot. Price and ownership are checked again because the item may have left
// the inventory while the question was open.
void Shop::SellSingle() {
    PlayerData* record = Record();
    if (!record || !_sellSlot || _sellSlot->SlotId < 0 || !_sellSlot->ItemInSlot) return;
    // Own copies of the slot pointer and the item are taken because the steps below erase the list
    // entry, remove the item from the record and reset the selection.
    const std::shared_ptr<ItemSlot> slot = _sellSlot;
    const CollectibleItem item = *slot->ItemInSlot;
    const int price = GetSellPrice(item.UniqueId, item.Level, item.Id);
    if (price < 0) {
        eng::Log::Warning("Shop on '" + gameObject().name + "': item " + std::to_string(item.UniqueId) +
                          " has no sell price in ItemShopDataList; it cannot be sold until the catalogue prices it");
        return;
    }
    const auto& owned = record->InventorySlotItemList;
    if (std::find(owned.begin(), owned.end(), slot) == owned.end()) return;  // sold or removed elsewhere
    if (item.ItemType == CollectibleType::Others) ReportSale(1);
    auto it = std::find(_sellSlotList.begin(), _sellSlotList.end(), slot);
    // The panel goes together with the slot, so no refresh is needed afterwards. A slot without a
    // panel is simply sold.
    if (it != _sellSlotList.end()) DropSellPanel(static_cast<size_t>(it - _sellSlotList.begin()));
    record->RemoveItem(slot, item.ItemType);
    record->Money += price;
    Notify();
    _sellSlot.reset();
    _sellUniqueId = -1;
    AudioManager::PlayIfPresent("Buy and Sell");
    CloseDetail();
}

// The yes handler for both kinds of sale. For a stack it removes the chosen number of units, pays
// for them and drops the panel once none are left. An amount of 0 or less, which is what a closed
// amount window leaves behind, sells nothing.
void Shop::SellStack() {
    if (!Known(_sellUniqueId)) {
        SellSingle();
        return;
    }
    PlayerData* record = Record();
    if (!record || _sellAmount <= 0) return;
    const int uniqueId = _sellUniqueId;
    const int price = GetSellPrice(uniqueId, 1, 0);
    if (price < 0) {
        eng::Log::Warning("Shop on '" + gameObject().name + "': item " + std::to_string(uniqueId) +
                          " has no sell price in ItemShopDataList; it cannot be sold until the catalogue prices it");
        return;
    }
    // Counted before the removal, so the remainder is known from subtraction: owning 5 and selling
    // 5 drops the panel, selling 3 leaves 2 and keeps it.
    const int before = OwnedAt(uniqueId, 1);
    // Copied because CloseDetail and HideAmountWindow overwrite the member at the end.
    const int amount = _sellAmount;
    // One call per unit, so the loop count has to match the amount that is paid for.
    for (int i = 0; i < amount; ++i) record->RemoveItemByUniqueId(uniqueId, -1);
    record->Money += price * amount;
    ReportSale(amount);
    if (before - amount <= 0) {
        for (size_t i = 0; i < _sellSlotList.size(); ++i) {
            if (_sellSlotList[i]->ItemInSlot->UniqueId == uniqueId) {
                DropSellPanel(i);
                // A stack has a single panel, and the erase has shifted the indices, so the loop
                // must stop here.
                break;
            }
        }
        _sellSlot.reset();
        // Lets the item be listed again if the player obtains it later.
        std::erase(_uniqueIdInInventoryList, uniqueId);
    } else {
        SetText(OwnAmountText, std::to_string(OwnedAt(uniqueId, 1)));
    }
    Notify();
    AudioManager::PlayIfPresent("Buy and Sell");
    _sellUniqueId = -1;
    CloseDetail();
    HideAmountWindow(false);
}

// Folds the amount panel and deactivates its section once the fold has finished; deactivating it
// at once would cut the animation. Without a panel there is nothing to animate, so the section is
// hidden immediately.
void Shop::HideAmountWindow(bool playSound) {
    if (playSound) AudioManager::PlayIfPresent("Cancel");
    if (AmountPanel) {
        eng::tween::KillTarget(&AmountPanel->transform());
        eng::Ref<eng::GameObject> section = AmountSection;
        eng::tween::Scale(AmountPanel->transform(), kShut, kTween).SetEase(eng::Ease::InExpo).OnComplete([section] {
            if (section) section->SetActive(false);
        });
    } else {
        SetShown(AmountSection, false);
    }
    // Marks the amount as not chosen, which SellStack refuses. ShowAmountWindow sets it back to 1
    // on the next opening.
    _sellAmount = -1;
}

// Moves the amount and keeps it between 1 and the number owned. With 5 owned, 4 plus 3 is held at
// 5, and 2 minus 10 is held at 1. The owned number is read on each call, so the upper limit
// follows the inventory.
void Shop::AddSellAmount(int amount) {
    if (!Known(_sellUniqueId)) {
        _sellAmount = 0;
        return;
    }
    _sellAmount = eng::Mathf::Clamp(_sellAmount + amount, 1, OwnedAt(_sellUniqueId, 1));
    SetText(SellAmountText, std::to_string(_sellAmount));
}

// Steps once at the press and then leaves repeating to Update. The press is ignored while the
// other button is held, so the two flags are not both set.
void Shop::OnIncreaseButtonDown() {
    if (_decreaseSellAmount) return;
    AudioManager::PlayIfPresent("Click");
    _increaseSellAmount = true;
    // Starting at -1 gives the initial wait: Update counts up to 0.1, so the first repeat comes
    // about 1.1 seconds after the press and a short tap changes the amount by one.
    _amountAddTimer = -1.0f;
    AddSellAmount(1);
}

void Shop::OnIncreaseButtonUp() {
    _increaseSellAmount = false;
    _amountAddTimer = -1.0f;
}

void Shop::OnDecreaseButtonDown() {
    if (_increaseSellAmount) return;
    AudioManager::PlayIfPresent("Click");
    _decreaseSellAmount = true;
    _amountAddTimer = -1.0f;
    AddSellAmount(-1);
}

void Shop::OnDecreaseButtonUp() {
    _decreaseSellAmount = false;
    _amountAddTimer = -1.0f;
}

// Clears both directions at once, whichever button is held, without waiting for its release.
void Shop::StopAmountRepeat() {
    _increaseSellAmount = false;
    _decreaseSellAmount = false;
    _amountAddTimer = -1.0f;
}

// Repeats the step while a button is held. After the first wait the timer restarts from 0, giving
// roughly ten steps a second, and at most one per frame even if a frame takes longer.
void Shop::Update() {
    if (!_increaseSellAmount && !_decreaseSellAmount) return;
    _amountAddTimer += eng::Time::deltaTime();
    if (_amountAddTimer < kRepeatStep) return;
    _amountAddTimer = 0.0f;
    // One flag is enough to pick the direction, since the early return guarantees that a button is
    // held and the press handlers keep the two apart.
    AddSellAmount(_increaseSellAmount ? 1 : -1);
}

// --- The window

void Shop::ShowShop(bool show) {
    if (show) {
        AudioManager::PlayIfPresent("Button Press");
        // Must come before SetMode: the refresh creates its panels hidden, and SetMode is what
        // shows those that fit the mode and filter.
        RefreshSellList();
        SetMode(_shopMode);
        if (ShopCanvas) ShopCanvas->SetEnabled(true);
        if (BackgroundPanel) {
            BackgroundPanel->gameObject().SetActive(true);
            eng::Color c = BackgroundPanel->color();
            // The fade needs a transparent start, because the closing step leaves the alpha at 1.
            c.a = 0.0f;
            BackgroundPanel->SetColor(c);
            eng::tween::Fade(*BackgroundPanel, 1.0f, kTween);
        }
        // Delayed by one step, so the panel unfolds when the background has finished fading in.
        if (ShopPanel) OpenPanelScale(*ShopPanel, kTween);
        if (NPCSpriteRT) {
            eng::Color c = NPCSpriteRT->color();
            c.a = 0.0f;
            NPCSpriteRT->SetColor(c);
            eng::tween::Fade(*NPCSpriteRT, 1.0f, kTween);
        }
        return;
    }
    CloseDetail();
    if (ShopPanel) {
        eng::tween::KillTarget(&ShopPanel->transform());
        eng::tween::Scale(ShopPanel->transform(), kShut, kTween).SetEase(eng::Ease::InExpo);
    }
    if (NPCSpriteRT) eng::tween::Fade(*NPCSpriteRT, 0.0f, kTween);
    eng::Ref<Shop> self(this);
    // Runs when closing has ended. Both images get their full alpha back, so they are not left
    // transparent for later use; the canvas is disabled first, so this is not seen.
    auto finish = [self] {
        if (!self) return;
        if (self->ShopCanvas) self->ShopCanvas->SetEnabled(false);
        for (const eng::Ref<eng::Image>* image : {&self->BackgroundPanel, &self->NPCSpriteRT}) {
            if (!*image) continue;
            eng::Color c = (*image)->color();
            c.a = 1.0f;
            (*image)->SetColor(c);
        }
        if (self->BackgroundPanel) self->BackgroundPanel->gameObject().SetActive(false);
    };
    if (BackgroundPanel) {
        // The background waits 0.2 seconds while the panel folds and then fades for 0.2, so finish
        // runs after 0.4 seconds.
        eng::tween::Fade(*BackgroundPanel, 0.0f, kTween).SetDelay(kTween).OnComplete(finish);
    } else {
        // Without a background there is no fade to attach finish to, so a plain delay of the same
        // total length takes its place. The shop is set as its target, which ties the pending call
        // to this object.
        eng::tween::DelayedCall(2 * kTween, finish).SetTarget(this);
    }
}

// Exposes the fields and the handlers under these names. Purchase, SellSingle and SellStack are
// left out: they change the record without asking, and here they are reached through the
// confirmation windows. The filter buttons need no entry for their handler because Awake connects
// them in code.
void Shop::Reflect(eng::TypeBuilder<Shop>& t) {
    t.Field("ShopCanvas", &Shop::ShopCanvas)
        .Field("BackgroundPanel", &Shop::BackgroundPanel)
        .Field("ShopPanel", &Shop::ShopPanel)
        .Field("NPCSpriteRT", &Shop::NPCSpriteRT)
        .Field("ItemShopDataList", &Shop::ItemShopDataList)
        .Field("ItemShopContent", &Shop::ItemShopContent)
        .Field("ItemDisplayPrefab", &Shop::ItemDisplayPrefab)
        .Field("OutOfStockPrefab", &Shop::OutOfStockPrefab)
        .Field("GoldIcon", &Shop::GoldIcon)
        .Field("BuyFilterButton", &Shop::BuyFilterButton)
        .Field("SellFilterButton", &Shop::SellFilterButton)
        .Field("AllFilterButton", &Shop::AllFilterButton)
        .Field("ItemsFilterButton", &Shop::ItemsFilterButton)
        .Field("RuneFilterButton", &Shop::RuneFilterButton)
        .Field("SpiritFilterButton", &Shop::SpiritFilterButton)
        .Field("DetailPanel", &Shop::DetailPanel)
        .Field("IconHolderImage", &Shop::IconHolderImage)
        .Field("IconImage", &Shop::IconImage)
        .Field("ItemNameText", &Shop::ItemNameText)
        .Field("ItemDescText", &Shop::ItemDescText)
        .Field("ItemLevelDescText", &Shop::ItemLevelDescText)
        .Field("OwnAmountText", &Shop::OwnAmountText)
        .Field("BuyButton", &Shop::BuyButton)
        .Field("SellButton", &Shop::SellButton)
        .Field("SellAmountText", &Shop::SellAmountText)
        .Field("AmountSection", &Shop::AmountSection)
        .Field("AmountPanel", &Shop::AmountPanel)
        .Method("ShowShop", &Shop::ShowShop)
        .Method("ChangeMode", &Shop::ChangeMode)
        .Method("BuyItem", &Shop::BuyItem)
        .Method("ShowAmountWindow", &Shop::ShowAmountWindow)
        .Method("SellItem", &Shop::SellItem)
        .Method("HideAmountWindow", &Shop::HideAmountWindow)
        .Method("OnIncreaseButtonDown", &Shop::OnIncreaseButtonDown)
        .Method("OnIncreaseButtonUp", &Shop::OnIncreaseButtonUp)
        .Method("OnDecreaseButtonDown", &Shop::OnDecreaseButtonDown)
        .Method("OnDecreaseButtonUp", &Shop::OnDecreaseButtonUp)
        .Method("AddSellAmount", &Shop::AddSellAmount);
}

ENG_REGISTER(Shop, eng::Behaviour)

}  // namespace game
