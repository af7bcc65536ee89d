/*
 * Declares the shop window's behaviour: scene references, button actions and the state they share.
 * One mode and one optional type filter govern the window, while separate lists hold the panels
 * for buying and selling. A purchase is selected by catalogue and variant index, a sale by a
 * shared inventory slot or by a unique id with an amount. The initial values describe a window in
 * Buy mode with no filter, no selection and no detail showing.
 */
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CollectibleType.h"
#include "game/core/ItemSlot.h"
#include "game/progression/ItemDisplayUI.h"
#include "game/progression/ItemInShopData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The shop window: buys from the authored catalogue (story windows, stock kept in the
// save) and sells owned items back, runes and Radoro Vud one slot at a time, consumables
// and Others as one stack per unique id sold in a chosen amount.
class Shop : public eng::Behaviour {
public:
    // The values are written out, so code that stores or compares the mode as an int keeps working
    // if the names are reordered.
    enum class ShopMode : int { Buy = 0, Sell = 1 };

    eng::Ref<eng::Canvas> ShopCanvas;
    eng::Ref<eng::Image> BackgroundPanel;
    eng::Ref<eng::GameObject> ShopPanel;
    eng::Ref<eng::Image> NPCSpriteRT;
    std::vector<eng::AssetRef<ItemInShopData>> ItemShopDataList;
    eng::Ref<eng::GameObject> ItemShopContent;
    eng::Ref<ItemDisplayUI> ItemDisplayPrefab;
    eng::Ref<eng::GameObject> OutOfStockPrefab;
    eng::AssetRef<eng::Sprite> GoldIcon;
    eng::Ref<eng::Button> BuyFilterButton;
    eng::Ref<eng::Button> SellFilterButton;
    eng::Ref<eng::Button> AllFilterButton;
    eng::Ref<eng::Button> ItemsFilterButton;
    eng::Ref<eng::Button> RuneFilterButton;
    eng::Ref<eng::Button> SpiritFilterButton;
    eng::Ref<eng::GameObject> DetailPanel;
    eng::Ref<eng::Image> IconHolderImage;
    eng::Ref<eng::Image> IconImage;
    eng::Ref<eng::Text> ItemNameText;
    eng::Ref<eng::Text> ItemDescText;
    eng::Ref<eng::Text> ItemLevelDescText;
    eng::Ref<eng::Text> OwnAmountText;
    eng::Ref<eng::Button> BuyButton;
    eng::Ref<eng::Button> SellButton;
    eng::Ref<eng::Text> SellAmountText;
    eng::Ref<eng::GameObject> AmountSection;
    eng::Ref<eng::GameObject> AmountPanel;

    ShopMode Mode() const { return _shopMode; }
    void SetMode(ShopMode mode);
    // An empty optional means that no single type is chosen. It cannot be confused with a
    // CollectibleType value, so test has_value() before reading it.
    std::optional<CollectibleType> ItemTypeFilter() const { return _typeFilterMode; }
    void SetItemTypeFilter(std::optional<CollectibleType> filter);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Button actions.
    void ShowShop(bool show);
    void ChangeMode(bool sell);
    void BuyItem();
    void ShowAmountWindow();
    void SellItem();
    void HideAmountWindow(bool playSound);
    void OnIncreaseButtonDown();
    void OnIncreaseButtonUp();
    void OnDecreaseButtonDown();
    void OnDecreaseButtonUp();
    void AddSellAmount(int amount);

    // -1 when no catalogue entry has the id (or no variant the level).
    int GetSellPrice(int itemUniqueId, int level, int id) const;

    // Detail panels (the list panels' clicks).
    void ShowBuyDetail(int dataIndex, int variantIndex, eng::Sprite* frame);
    void ShowSellDetail(const std::shared_ptr<ItemSlot>& slot, eng::Sprite* frame);
    void ShowStackSellDetail(int uniqueId, int level, eng::Sprite* frame);
    void CloseDetail();
    void RefreshSellList();

    // What the lists and the selection hold, for the screen's checks.
    const std::vector<eng::Ref<ItemDisplayUI>>& BuyPanels() const { return _buyPanelList; }
    // This is a reference to the live list, not a snapshot. Copy it before calling anything that
    // may add or remove panels, or iterators into it can become invalid.
    const std::vector<eng::Ref<ItemDisplayUI>>& SellPanels() const { return _sellPanelList; }
    // Only the vector is const here. The pointers lead to mutable ItemSlot objects, and a caller
    // that copies one keeps that slot alive.
    const std::vector<std::shared_ptr<ItemSlot>>& SellSlots() const { return _sellSlotList; }
    int SellAmount() const { return _sellAmount; }
    int SellUniqueId() const { return _sellUniqueId; }
    bool DetailShown() const { return _showDetail; }

    // Static, so the type can be described without an instance of the shop.
    static void Reflect(eng::TypeBuilder<Shop>& t);

private:
    void BuildBuyList();
    void MarkSoldOut(ItemDisplayUI& panel);
    void Purchase();
    void SellSingle();
    void SellStack();
    void SortSellList();
    void ApplyModeAndFilter();
    bool FilterShows(CollectibleType kind, bool known) const;
    // The index is unsigned, so a "not found" value of -1 must be caught before the call; it would
    // wrap to a huge index.
    void DropSellPanel(size_t index);
    ItemDisplayUI* SpawnPanel();
    void OpenPanelScale(eng::GameObject& panel, float delay);
    int OwnedAt(int uniqueId, int level) const;
    void ReportSale(int amount);
    void StopAmountRepeat();

    ShopMode _shopMode = ShopMode::Buy;
    std::optional<CollectibleType> _typeFilterMode;
    std::vector<eng::Ref<ItemDisplayUI>> _buyPanelList;
    std::vector<int> _dataIndexInPanelList;
    std::vector<int> _itemVariantIndexInPanelList;
    std::vector<eng::Ref<ItemDisplayUI>> _sellPanelList;
    std::vector<std::shared_ptr<ItemSlot>> _sellSlotList;
    // Both indices start at -1, which no vector element can have, so nothing counts as selected
    // for buying. Check for it before indexing.
    int _buySelectedDataIndex = -1;
    int _buySelectedVariantIndex = -1;
    // Shares ownership, so the selected slot stays alive even if its entry leaves _sellSlotList. A
    // non-null pointer therefore does not prove that the slot is still listed.
    std::shared_ptr<ItemSlot> _sellSlot;
    int _sellUniqueId = -1;
    int _sellAmount = 0;
    bool _showDetail = false;
    std::vector<int> _equippedRuneSlotIdList;
    std::vector<int> _uniqueIdInInventoryList;
    // Both flags start false and the timer at zero, so no amount change is in progress until a
    // button is held.
    bool _increaseSellAmount = false;
    bool _decreaseSellAmount = false;
    float _amountAddTimer = 0.0f;
};

}  // namespace game
