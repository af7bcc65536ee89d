/*
 * Builds a complete equipment screen in memory so that tests can drive InventoryManager without a
 * real scene. The constructor fills the item catalogue, rune lookups, prices, player record and
 * message service; a test then fills the record through Own and Record, and calls Open. Open wires
 * the equipment totals, the stats panel and the inventory screen while they are inactive, then
 * enables them in that order, which makes the screen load the record. Close disables the screen,
 * which makes it write back. The fixture owns the authored assets and templates, and the screen
 * refers to them by pointer.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio_ui/ModalWindow.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/DataManager.h"
#include "game/progression/CharacterEquipment.h"
#include "game/progression/CharacterEquipmentUI.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/InventorySlot.h"
#include "game/progression/ItemInShopData.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace game::testing {

// A small equipment screen: the catalogue of ProgressionFixture with two runes, two Radoro
// Vud, the rune shard and a consumable; a stats panel with three rune slots; an item button
// template; the three action buttons and the highlight; a shop catalogue that prices the
// Life rune and both Radoro Vud (not the Courage rune); and a bare message service.
// The screen's components are enabled in the scene's order by Open().
class EquipmentScreenFixture : public ProgressionFixture {
protected:
    // Valid rune slots are 0 to 2, so a saved rune slot of 3 is the first one out of range.
    static constexpr int kRuneSlots = 3;

    // The items are added before PlaceDatabase so that the database is placed with the full
    // catalogue. The Knowledge rune gets no lookup and no price, which a test must add itself if
    // it wants to sell one.
    EquipmentScreenFixture() {
        AddItem(20001, CollectibleType::Rune, "Life Rune");
        AddItem(20002, CollectibleType::Rune, "Knowledge Rune");
        AddItem(20003, CollectibleType::Rune, "Courage Rune");
        AddItem(30001, CollectibleType::Familiar, "Radoro Vud Flare");
        AddItem(30002, CollectibleType::Familiar, "Radoro Vud Frost");
        AddItem(50005, CollectibleType::KeyItem, "Rune Shard");
        AddItem(10006, CollectibleType::Consumable, "Phoenix Feather");
        life = MakeRuneLookup(20001, Affinity::Life, 3, 0, 1, 2, 0);
        courage = MakeRuneLookup(20003, Affinity::Courage, 2, 0, 4, 0, 1);
        lifeIcon = MakeSprite("Icon - Life");
        courageIcon = MakeSprite("Icon - Courage");
        // 50 % of 100 and 200; 50 % of 25 is 12.5, which goes to the even 12.
        lifePrice = Price(20001, 50, {{1, 0, 100}, {2, 0, 200}});
        flarePrice = Price(30001, 50, {{1, 0, 25}});
        frostPrice = Price(30002, 50, {{1, 0, 60}});
        data = PlacedManager([](DataManager& m) { AuthorRanks(m); });
        // A fresh record replaces whatever the manager holds, so each test starts with an empty
        // inventory and its own money.
        data->ActivePlayerData = PlayerData();
        PlaceDatabase();
        PlaceMessages();
        slotTemplate = MakeSlotTemplate();
    }

    // The part of a shop variant that matters to the sell price: level and id choose the variant,
    // and buy is the price the percentage is taken from.
    struct VariantPrice {
        int level, id, buy;
    };
    // Makes a catalogue entry whose sell price is a percentage of each variant's buy price: 50 %
    // of 60 makes 30 for the Frost. The caller owns the entry and must keep it alive while a
    // screen points to it.
    static std::unique_ptr<ItemInShopData> Price(int uniqueId, int percent, std::vector<VariantPrice> variants) {
        auto p = std::make_unique<ItemInShopData>();
        p->name = "Shop " + std::to_string(uniqueId);
        p->ItemUniqueId = uniqueId;
        p->SellPricePercent = percent;
        // Only level, id and buy price differ between variants; the other values are the same for
        // each one.
        for (const auto& v : variants) p->ItemVariantList.push_back(ItemInShopVariant{v.level, v.id, 0, 99, -1, v.buy});
        return p;
    }

    // Ownership moves to the parent on Attach, so the raw pointer is taken before the move. It
    // stays usable only as long as the parent keeps the child.
    static eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
        auto made = std::make_unique<eng::GameObject>(name);
        eng::GameObject* raw = made.get();
        eng::Hierarchy::Attach(std::move(made), &parent, nullptr);
        return raw;
    }

    // The template is owned by the fixture and is not attached to the scene, so it never counts
    // among the grid's children. The screen receives its InventorySlot as the prefab for the item
    // buttons.
    std::unique_ptr<eng::GameObject> MakeSlotTemplate() {
        auto root = std::make_unique<eng::GameObject>("Item Button");
        root->AddComponent<eng::RectTransform>();
        root->AddComponent<eng::Image>()->SetSprite(defaultFrame.get());
        root->AddComponent<eng::Button>();
        auto* slot = root->AddComponent<InventorySlot>();
        slot->Icon = Child(*root, "Icon")->AddComponent<eng::Image>();
        slot->EquippedIndicator = Child(*root, "Equipped");
        return root;
    }

    // Title, text, amount and the yes / no buttons: enough to read what a question says.
    std::unique_ptr<eng::GameObject> MakeWindowTemplate() {
        auto root = std::make_unique<eng::GameObject>("Modal Window");
        root->AddComponent<eng::RectTransform>();
        ModalWindow* window = root->AddComponent<ModalWindow>();
        window->TitleText = Child(*root, "Title")->AddComponent<eng::Text>();
        window->DescText = Child(*root, "Description")->AddComponent<eng::Text>();
        window->AmountText = Child(*root, "Amount")->AddComponent<eng::Text>();
        // The addresses of the three button members are collected so that one loop can create and
        // bind them in order; Button1 is the one that answers yes.
        eng::Ref<eng::Button>* buttons[] = {&window->Button1, &window->Button2, &window->Button3};
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* b = Child(*root, "Button " + std::to_string(i + 1));
            *buttons[i] = b->AddComponent<eng::Button>();
            Child(*b, "Label")->AddComponent<eng::Text>();
        }
        return root;
    }

    void PlaceMessages() {
        // The template comes first because both prefab references below point into it.
        windowTemplate = MakeWindowTemplate();
        eng::GameObject* root = MakeObject("ModalWindowManager");
        root->SetActive(false);
        messages = root->AddComponent<ModalWindowManager>();
        eng::GameObject* canvas = Child(*root, "Window Canvas");
        messages->WindowCanvas = canvas->AddComponent<eng::RectTransform>();
        // One template serves both kinds of window, as the tests read only texts and buttons.
        messages->WindowPrefab = windowTemplate->GetComponent<ModalWindow>();
        messages->WindowWithIconPrefab = windowTemplate->GetComponent<ModalWindow>();
        root->SetActive(true);
    }

    // The newest window is at the back of the stack. Null means that no question is open, which
    // tests use to prove that a sale was not offered.
    ModalWindow* TopWindow() const {
        return messages->ActiveModalWindowStack.empty() ? nullptr : messages->ActiveModalWindowStack.back().get();
    }

    static eng::Image* Img(eng::GameObject& parent, const std::string& name) {
        return Child(parent, name)->AddComponent<eng::Image>();
    }

    // Builds the screen inactive, lets the test author it, then enables it in scene order.
    template <class F>
    InventoryManager* Open(F author) {
        // All three objects stay inactive while they are wired, because enabling the screen loads
        // the record at once and needs the totals, the panel, the prefab and the prices.
        equipmentObject = MakeObject("Character Equipment");
        equipmentObject->SetActive(false);
        equipment = equipmentObject->AddComponent<CharacterEquipment>();

        panelObject = MakeObject("Stats Panel");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<CharacterEquipmentUI>();
        panel->Equipment = equipment;
        for (int i = 0; i < kRuneSlots; ++i) {
            eng::GameObject* slot = Child(*panelObject, "Rune Slot " + std::to_string(i));
            panel->EquippedRuneHolderList.emplace_back(Img(*slot, "Holder"));
            panel->EquippedRuneIconList.emplace_back(Img(*slot, "Icon"));
            panel->EquippedRuneGlowList.emplace_back(Img(*slot, "Glow"));
        }
        panel->FamiliarHolder = Img(*panelObject, "Familiar Holder");
        panel->EquippedFamiliarIcon = Img(*panelObject, "Familiar Icon");
        panel->SelectedIcon = Img(*panelObject, "Selected Icon");
        panel->SelectedNameText = Child(*panelObject, "Selected Name")->AddComponent<eng::Text>();
        panel->FamiliarInfoText = Child(*panelObject, "Familiar Info")->AddComponent<eng::Text>();
        panel->LifeIcon = lifeIcon.get();
        panel->CourageIcon = courageIcon.get();

        screenObject = MakeObject("Inventory Manager");
        screenObject->SetActive(false);
        screen = screenObject->AddComponent<InventoryManager>();
        // These lists hold plain pointers to assets owned by the fixture. The Knowledge rune is
        // left out of both.
        screen->RuneItemsLookup = {life.get(), courage.get()};
        screen->ItemShopDataList = {lifePrice.get(), flarePrice.get(), frostPrice.get()};
        screen->Equipment = equipment;
        screen->EquipmentUI = panel;
        screen->SlotPrefab = slotTemplate->GetComponent<InventorySlot>();
        eng::GameObject* grid = MakeObject("Inventory Grid");
        grid->AddComponent<eng::RectTransform>();
        // The item buttons go under Content, while the highlight starts as its sibling under the
        // grid. This keeps it out of the button count and gives it a parent to return to when the
        // screen is cleaned up.
        eng::GameObject* content = Child(*grid, "Content");
        screen->InventoryContent = content->AddComponent<eng::RectTransform>();
        glow = Img(*grid, "Selected Glow");
        glow->gameObject().SetActive(false);
        screen->SelectedInventorySlotGlow = glow;
        screen->EquipButton = MakeObject("Equip")->AddComponent<eng::Button>();
        screen->UnequipButton = MakeObject("Unequip")->AddComponent<eng::Button>();
        screen->RemoveButton = MakeObject("Sell")->AddComponent<eng::Button>();
        screen->ItemDatabaseAssetBundleName = "item_lookup";
        screen->DefaultSelectedEquipSlot = 0;
        // The test's changes run after the defaults, so they can override them, and before
        // anything is enabled, so the load sees them.
        author(*screen);

        // The totals and the panel are enabled before the screen, since the screen's load equips
        // the saved runes and changes both.
        equipmentObject->SetActive(true);
        panelObject->SetActive(true);
        screenObject->SetActive(true);
        return screen;
    }
    InventoryManager* Open() {
        return Open([](InventoryManager&) {});
    }
    // Leaving the screen: its object goes inactive, as when the scene is unloaded.
    void Close() { screenObject->SetActive(false); }

    // This is the live record and not a copy. Changes made before Open are loaded; changes made
    // while the screen is open can be overwritten by its write back.
    PlayerData& Record() { return data->ActivePlayerData; }
    // On a fresh record the slot ids count up from 1 in the order of the calls, which is why the
    // tests can name slots by number.
    void Own(int uniqueId, CollectibleType kind, int level = 1, int variant = 0) {
        Record().AddItemToInventory(CollectibleItem{uniqueId, kind, level, variant}, kind);
    }
    // The ids come in the record's own order, so a comparison checks both which slots remain and
    // how they are ordered.
    std::vector<int> RecordSlotIds() {
        std::vector<int> ids;
        for (const auto& s : Record().InventorySlotItemList) ids.push_back(s->SlotId);
        return ids;
    }
    // Gives null when the slot has no button, for example after a sale. It needs Open to have run.
    InventorySlot* Button(int slotId) const { return screen->FindButton(slotId); }
    // The button passed in must not be null, so look it up only for slots that still exist.
    static bool Interactable(const InventorySlot* b) { return b->GetComponent<eng::Button>()->interactable(); }
    static bool Marked(const InventorySlot* b) { return b->EquippedIndicator->activeSelf(); }

    // Owners of the assets and templates that the screen refers to by plain pointer; they must not
    // be reset while a screen is in use.
    std::unique_ptr<RuneItemLookup> life, courage;
    std::unique_ptr<eng::Sprite> lifeIcon, courageIcon;
    std::unique_ptr<ItemInShopData> lifePrice, flarePrice, frostPrice;
    std::unique_ptr<eng::GameObject> slotTemplate, windowTemplate;
    DataManager* data = nullptr;
    ModalWindowManager* messages = nullptr;
    // Set by Open and null before it. The scene objects belong to the base fixture, so nothing
    // here deletes them.
    eng::GameObject* equipmentObject = nullptr;
    eng::GameObject* panelObject = nullptr;
    eng::GameObject* screenObject = nullptr;
    CharacterEquipment* equipment = nullptr;
    CharacterEquipmentUI* panel = nullptr;
    InventoryManager* screen = nullptr;
    eng::Image* glow = nullptr;
};

}  // namespace game::testing
