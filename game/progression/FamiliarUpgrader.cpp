/*
 * Drives the upgrade screen, where a main familiar gains a level by consuming gold and as many
 * level-one copies of itself as its current level. Loading fills the grid with one button per
 * familiar, each entry tying the button to its inventory slot. A pick first sets the main and
 * then, in material mode, fills positions in a map from position to slot id, with -1 for empty.
 * Upgrade checks everything, raises the main, and removes the fed copies from the save and the
 * grid. The tutorial uses the same grid and selection with slots of its own.
 */
#include "game/progression/FamiliarUpgrader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/pool/Pool.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/core/SceneLoader.h"
#include "game/story/QuestManager.h"

namespace game {

namespace {

// Both tutorial slots use this one id, so the second copy passes the same-id test as material for
// the first.
constexpr int kTutorialFamiliar = 30001;

// Points into the live player data, not at a copy, so changes made through it are changes to the
// player's record. Null without a DataManager, which callers have to check.
PlayerData* Record() {
    DataManager* data = DataManager::TryGetInstance();
    return data ? &data->ActivePlayerData : nullptr;
}

void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void ShowLabel(const eng::Ref<eng::Text>& label, bool on) {
    if (label) label->SetEnabled(on);
}

// A null button is accepted, so the result of GridButton can be passed straight in even when the
// slot has left the grid.
void SetInteractable(InventorySlot* button, bool on) {
    if (!button) return;
    if (eng::Button* b = button->GetComponent<eng::Button>()) b->SetInteractable(on);
}

bool InIndonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

void Inform(const std::string& title, const std::string& text, const std::string& who) {
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (!windows) {
        eng::Log::Warning("FamiliarUpgrader on '" + who + "': no ModalWindowManager to show \"" + title + "\"");
        return;
    }
    windows->Message(title, text, true, nullptr, -1, true);
}

}  // namespace

// --- Grid bookkeeping

const FamiliarUpgrader::GridEntry* FamiliarUpgrader::Entry(int slotId) const {
    // An entry whose button is gone counts as absent, so callers may use the button of a returned
    // entry without checking it. The pointer leads into the vector itself: adding or erasing
    // entries can invalidate it.
    for (const GridEntry& e : _inventoryItemDict) {
        if (e.slotId == slotId && e.button) return &e;
    }
    return nullptr;
}

FamiliarUpgrader::GridEntry* FamiliarUpgrader::Entry(int slotId) {
    // Casting const away is sound here because this overload runs only on a non-const object.
    return const_cast<GridEntry*>(std::as_const(*this).Entry(slotId));
}

InventorySlot* FamiliarUpgrader::GridButton(int slotId) const {
    const GridEntry* e = Entry(slotId);
    return e ? e->button.get() : nullptr;
}

std::vector<InventorySlot*> FamiliarUpgrader::GridButtons() const {
    std::vector<InventorySlot*> buttons;
    for (const GridEntry& e : _inventoryItemDict) {
        if (e.button) buttons.push_back(e.button.get());
    }
    // The order is the one on screen, by sibling index, and not the order in which the entries
    // were added.
    std::stable_sort(buttons.begin(), buttons.end(), [](InventorySlot* a, InventorySlot* b) {
        return a->transform().GetSiblingIndex() < b->transform().GetSiblingIndex();
    });
    return buttons;
}

int FamiliarUpgrader::MaterialAt(int position) const {
    const auto it = _materialIndexDict.find(position);
    // An unknown position and an empty one both give -1, so callers need a single test for
    // "nothing held here".
    return it == _materialIndexDict.end() ? -1 : it->second;
}

bool FamiliarUpgrader::HeldByMaterial(int slotId) const {
    for (const auto& [position, held] : _materialIndexDict) {
        if (held == slotId) return true;
    }
    return false;
}

int FamiliarUpgrader::LevelOf(const InventorySlot& button) {
    // A slot without an item counts as level 0, which ApplyFrame answers by leaving the frame
    // alone.
    return button.Content.ItemInSlot ? button.Content.ItemInSlot->Level : 0;
}

int FamiliarUpgrader::UniqueIdOf(const InventorySlot& button) {
    return button.Content.ItemInSlot ? button.Content.ItemInSlot->UniqueId : 0;
}

int FamiliarUpgrader::CostFor(int level) const {
    // Prices start at level 1, stored at index 0. With the costs {100, 250}, level 2 gives 250 and
    // level 3 gives -1, meaning that no upgrade is on offer.
    if (level < 1 || level > static_cast<int>(UpgradeCostPerLevel.size())) return -1;
    return UpgradeCostPerLevel[static_cast<size_t>(level - 1)];
}

eng::Image* FamiliarUpgrader::MainFrame() const {
    // The frame is the image two parents above the icon, so moving the icon in the hierarchy
    // breaks this lookup; each missing step yields null.
    if (!MainFamiliarIconImage) return nullptr;
    eng::Transform* parent = MainFamiliarIconImage->transform().parent();
    eng::Transform* frame = parent ? parent->parent() : nullptr;
    return frame ? frame->gameObject().GetComponent<eng::Image>() : nullptr;
}

void FamiliarUpgrader::ApplyFrame(InventorySlot& button, int level) const {
    // The tier is the level divided by the threshold, rounded up. With a threshold of 5, levels 1
    // to 5 are tier 1, level 6 is tier 2, and level 21 onwards uses the legendary sprite. The
    // lower bound of 1 prevents a division by zero, and tier 0 or an unset sprite keeps the
    // present frame.
    const int threshold = std::max(1, FamiliarRarityThreshold);
    const int tier = static_cast<int>(std::ceil(static_cast<float>(level) / static_cast<float>(threshold)));
    const eng::AssetRef<eng::Sprite>* sprite = nullptr;
    switch (tier) {
        case 1: sprite = &CommonSprite; break;
        case 2: sprite = &UncommonSprite; break;
        case 3: sprite = &RareSprite; break;
        case 4: sprite = &EpicSprite; break;
        default:
            if (tier >= 5) sprite = &LegendarySprite;
            break;
    }
    eng::Image* frame = button.GetComponent<eng::Image>();
    if (sprite && frame && *sprite) frame->SetSprite(sprite->get());
}

void FamiliarUpgrader::BuildButton(std::shared_ptr<ItemSlot> slot) {
    if (!SlotPrefab) {
        eng::Log::Warning("FamiliarUpgrader on '" + gameObject().name + "' has no SlotPrefab; slot " +
                          std::to_string(slot->SlotId) + " gets no grid button");
        return;
    }
    eng::Transform* content = InventoryContent ? &InventoryContent->transform() : nullptr;
    InventorySlot* button =
        eng::Pool::Spawn(*SlotPrefab, content ? content->position() : eng::Vector3(), std::nullopt, content);
    if (!button) return;
    _tempSlot = &button->gameObject();
    button->transform().SetLocalScale(eng::Vector3(1, 1, 1));
    // The button has to be initialised before ApplyFrame, which reads the level from the button's
    // own content and not from the slot.
    button->InitializeSlot(*slot);
    _inventoryItemDict.push_back(GridEntry{slot->SlotId, button, slot});
    ApplyFrame(*button, LevelOf(*button));
}

// --- Opening

void FamiliarUpgrader::Start() {
    // The grid must be filled before FilterSelection, which walks it, and ClearMaterial creates
    // the empty material positions that later picks and Upgrade rely on.
    if (IsTutorial) {
        LoadDataTutorial();
    } else {
        LoadData();
    }
    _currentMode = Mode::SelectMain;
    FilterSelection();
    ClearMaterial(false);
    UpdateMainUI();
    UpdateMaterialUI();
    UpdateGlow();
}

void FamiliarUpgrader::LoadData() {
    PlayerData* r = Record();
    if (!r) {
        eng::Log::Warning("FamiliarUpgrader on '" + gameObject().name + "': no DataManager, so the grid stays empty");
        return;
    }
    // Remembered so that FilterSelection never offers the equipped familiar as material.
    _equippedFamiliarSlotId = r->EquippedFamiliarId;
    // A copy of the list: building buttons must not disturb the walk.
    const auto slots = r->InventorySlotItemList;
    // Only the pointers were copied: each grid entry shares its slot with the save, which is how
    // RaiseMainLevel reaches the stored level.
    for (const auto& slot : slots) {
        if (!slot || !slot->ItemInSlot || slot->ItemInSlot->ItemType != CollectibleType::Familiar) continue;
        BuildButton(slot);
    }
    SortItem();
}

void FamiliarUpgrader::LoadDataTutorial() {
    // These slots are created here and never added to the player's inventory, so whatever the
    // tutorial does to them leaves the save alone.
    for (int id = 0; id < 2; ++id) {
        auto slot = std::make_shared<ItemSlot>();
        slot->SlotId = id;
        slot->ItemInSlot = CollectibleItem{kTutorialFamiliar, CollectibleType::Familiar, 1, 1};
        BuildButton(slot);
        if (InventorySlot* button = GridButton(id); button && button->EquippedIndicator) {
            button->EquippedIndicator->SetActive(false);
        }
    }
    SortItem();
}

void FamiliarUpgrader::SortItem() {
    std::vector<InventorySlot*> order;
    for (const GridEntry& e : _inventoryItemDict) {
        if (e.button) order.push_back(e.button.get());
    }
    // Lowest level first, and equal levels keep their grid order: levels 3, 1, 2, 1 become 1, 1,
    // 2, 3 with the earlier 1 still in front. This puts likely materials at the top.
    std::stable_sort(order.begin(), order.end(),
                     [](InventorySlot* a, InventorySlot* b) { return LevelOf(*a) < LevelOf(*b); });
    for (size_t i = 0; i < order.size(); ++i) order[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

// --- Mode and filters

void FamiliarUpgrader::SetCurrentMode(Mode mode) {
    _currentMode = mode;
    FilterSelection();
}

void FamiliarUpgrader::FilterSelection() {
    // Choosing a main leaves open every familiar below the maximum level except the one already
    // chosen.
    if (_currentMode == Mode::SelectMain) {
        for (const GridEntry& e : _inventoryItemDict) {
            if (!e.button) continue;
            SetInteractable(e.button.get(), LevelOf(*e.button) < MaxUpgradeLevel && e.slotId != SelectedMainId);
        }
        return;
    }
    // Without a main no copy can qualify, so the whole grid is disabled. Otherwise a material
    // needs the main's unique id and a level of at most 1, and may be neither the main itself nor
    // the equipped one.
    const GridEntry* main = Entry(SelectedMainId);
    const int mainUnique = main ? UniqueIdOf(*main->button) : 0;
    for (const GridEntry& e : _inventoryItemDict) {
        if (!e.button) continue;
        // A copy already fed to a position is not offered again: it would be counted twice.
        const bool usable = main && LevelOf(*e.button) <= 1 && UniqueIdOf(*e.button) == mainUnique &&
                            e.slotId != SelectedMainId && e.slotId != _equippedFamiliarSlotId &&
                            !HeldByMaterial(e.slotId);
        SetInteractable(e.button.get(), usable);
    }
}

// --- Labels

void FamiliarUpgrader::UpdateMainUI() {
    // The panel has three states: nothing selected, a main at maximum level, and a main that can
    // still rise. Each sets the visibility of the parts it shares with the others, because labels
    // keep what the previous selection left.
    const GridEntry* main = SelectedMainId >= 0 ? Entry(SelectedMainId) : nullptr;
    eng::GameObject* abilityPanel = nullptr;
    if (NextAbilityDescText) {
        if (eng::Transform* p = NextAbilityDescText->transform().parent()) abilityPanel = &p->gameObject();
    }
    auto disableMaterials = [this] {
        for (const auto& b : MaterialButtonList) {
            if (b) b->SetInteractable(false);
        }
    };
    if (SelectedMainId < 0 || !main) {
        SetLabel(MainFamiliarDescText, "Nothing Selected");
        ShowLabel(MainFamiliarNameText, false);
        ShowLabel(MainFamiliarLevelAmountText, false);
        ShowLabel(MainFamiliarLevelText, false);
        if (abilityPanel) abilityPanel->SetActive(false);
        disableMaterials();
        ShowLabel(CostAmountText, false);
        if (MainFamiliarIconImage) {
            MainFamiliarIconImage->SetSprite(nullptr);
            MainFamiliarIconImage->SetEnabled(false);
        }
        return;
    }
    const int u = UniqueIdOf(*main->button);
    const int level = LevelOf(*main->button);
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    SetLabel(MainFamiliarNameText, database ? database->GetItemName(u).value_or("") : "");
    SetLabel(MainFamiliarLevelAmountText, std::to_string(level));
    ShowLabel(MainFamiliarNameText, true);
    ShowLabel(MainFamiliarLevelAmountText, true);
    ShowLabel(MainFamiliarLevelText, true);
    SetLabel(MainFamiliarDescText, database ? database->GetItemDescription(u, level).value_or("") : "");
    // At the maximum the name, level and description stay, while the next ability, the materials
    // and the cost go, since there is nothing left to buy.
    if (level >= MaxUpgradeLevel) {
        if (abilityPanel) abilityPanel->SetActive(false);
        disableMaterials();
        ShowLabel(CostAmountText, false);
        return;
    }
    if (abilityPanel) abilityPanel->SetActive(true);
    SetLabel(CurrentAbilityDescText, database ? database->GetLevelDescription(u, level, false).value_or("") : "");
    SetLabel(NextAbilityDescText, database ? database->GetLevelDescription(u, level + 1, false).value_or("") : "");
    ShowLabel(CurrentAbilityDescText, true);
    ShowLabel(NextAbilityDescText, true);
    if (!MaterialButtonList.empty()) {
        // A main at level n needs n copies and so n buttons. At level 3 the buttons 0, 1 and 2 are
        // enabled and the rest disabled; with only two buttons authored, the warning is logged
        // instead.
        if (level - 1 >= static_cast<int>(MaterialButtonList.size())) {
            eng::Log::Warning("Material button not enough");
            return;
        }
        for (size_t i = 0; i < MaterialButtonList.size(); ++i) {
            if (MaterialButtonList[i]) MaterialButtonList[i]->SetInteractable(static_cast<int>(i) <= level - 1);
        }
    }
    const int cost = CostFor(level);
    if (cost < 0) {
        // No price for this level: it cannot be upgraded, so no cost is shown.
        ShowLabel(CostAmountText, false);
        return;
    }
    SetLabel(CostAmountText, std::to_string(cost));
    ShowLabel(CostAmountText, true);
}

void FamiliarUpgrader::UpdateMaterialUI() {
    if (SelectedMainId < 0) {
        ShowLabel(MaterialAmountText, false);
        return;
    }
    const GridEntry* main = Entry(SelectedMainId);
    if (!main) return;
    const int level = LevelOf(*main->button);
    if (level >= MaxUpgradeLevel) {
        ShowLabel(MaterialAmountText, false);
        return;
    }
    // The main's level is also the number of copies required: two copies picked for a level 3 main
    // show "2 / 3".
    SetLabel(MaterialAmountText, std::to_string(_selectedMaterialAmount) + " / " + std::to_string(level));
    ShowLabel(MaterialAmountText, true);
}

void FamiliarUpgrader::UpdateGlow() {
    if (SelectedInventorySlotGlow) {
        eng::Transform& glow = SelectedInventorySlotGlow->transform();
        if (InventorySlot* button = SelectedFamiliarId >= 0 ? GridButton(SelectedFamiliarId) : nullptr) {
            SelectedInventorySlotGlow->gameObject().SetActive(true);
            glow.SetPosition(button->transform().position());
            // As a child of the button the glow follows it when the grid scrolls or is sorted
            // again. With no selection it moves to the content's parent, so that it does not stay
            // attached to a button that may be despawned.
            glow.SetParent(&button->transform());
        } else {
            SelectedInventorySlotGlow->gameObject().SetActive(false);
            eng::Transform* content = InventoryContent ? &InventoryContent->transform() : nullptr;
            if (content && content->parent()) glow.SetParent(content->parent());
        }
        // Set after the change of parent, so the glow has a local scale of 1 under whichever
        // parent it now has.
        glow.SetLocalScale(eng::Vector3(1, 1, 1));
    }
    if (!SelectedMaterialSlotGlow) return;
    // The position may be -1 or lie past the authored buttons, and a list element may be unset;
    // this test has to pass before the list is indexed below.
    const bool inRange = _selectedMaterialSlot >= 0 &&
                         _selectedMaterialSlot < static_cast<int>(MaterialButtonList.size()) &&
                         MaterialButtonList[static_cast<size_t>(_selectedMaterialSlot)];
    if (_currentMode == Mode::SelectMaterial && inRange) {
        SelectedMaterialSlotGlow->gameObject().SetActive(true);
        SelectedMaterialSlotGlow->transform().SetPosition(
            MaterialButtonList[static_cast<size_t>(_selectedMaterialSlot)]->transform().position());
        SelectedMaterialSlotGlow->transform().SetLocalScale(eng::Vector3(1, 1, 1));
    } else {
        SelectedMaterialSlotGlow->gameObject().SetActive(false);
    }
}

// --- Selection

void FamiliarUpgrader::SelectMainSlot() {
    // Coming back from material mode puts the grid glow on the main again. The copies already fed
    // stay in their positions, since only ClearMaterial empties them.
    if (_currentMode == Mode::SelectMaterial) {
        _currentMode = Mode::SelectMain;
        SelectedFamiliarId = SelectedMainId >= 0 ? SelectedMainId : -1;
        FilterSelection();
        _selectedMaterialSlot = -1;
    }
    if (MainFamiliarSlotGlow) MainFamiliarSlotGlow->SetEnabled(true);
    UpdateGlow();
}

void FamiliarUpgrader::SelectMaterialSlot(int slot) {
    const GridEntry* main = Entry(SelectedMainId);
    if (!main) return;  // positions belong to a main
    const int level = LevelOf(*main->button);
    // Positions run from 0 to level - 1: for a level 2 main, a request for 3 becomes 1. A negative
    // slot is let through and means that no position is selected, which hides the material glow.
    if (slot >= 0) slot = std::clamp(slot, 0, std::max(0, level - 1));
    if (_currentMode == Mode::SelectMain) {
        _currentMode = Mode::SelectMaterial;
        SelectedFamiliarId = -1;
        // The filter reads the mode, so it runs after the mode has changed. It does not run again
        // for later moves between positions, which is why SelectFamiliar switches single buttons
        // itself.
        FilterSelection();
    }
    if (MainFamiliarSlotGlow) MainFamiliarSlotGlow->SetEnabled(false);
    _selectedMaterialSlot = slot;
    UpdateGlow();
}

void FamiliarUpgrader::SelectFamiliar(int slotId) {
    if (slotId < 0) return;
    // Stored before the mode is looked at, so the glow jumps to the picked button in either mode;
    // picking a main then clears it again through SelectMaterialSlot.
    SelectedFamiliarId = slotId;
    UpdateGlow();
    InventorySlot* chosen = GridButton(slotId);
    if (_currentMode == Mode::SelectMaterial) {
        const int p = _selectedMaterialSlot;
        // Positions past the authored buttons or icons have nothing to show a copy in.
        if (p >= 0 && chosen && p < static_cast<int>(MaterialButtonList.size()) &&
            p < static_cast<int>(MaterialIconImageList.size())) {
            const int held = MaterialAt(p);
            // The amount grows only when an empty position is filled. Replacing a copy keeps the
            // amount and frees the old copy's button, so the amount stays equal to the number of
            // filled positions.
            if (held < 0) {
                ++_selectedMaterialAmount;
            } else {
                SetInteractable(GridButton(held), true);
            }
            _materialIndexDict[p] = slotId;
            const eng::Image* chosenImage = chosen->GetComponent<eng::Image>();
            if (const auto& b = MaterialButtonList[static_cast<size_t>(p)]) {
                if (eng::Image* image = b->GetComponent<eng::Image>(); image && chosenImage) {
                    image->SetColor(chosenImage->color());
                }
            }
            if (const auto& icon = MaterialIconImageList[static_cast<size_t>(p)]) {
                icon->SetSprite(chosen->Icon ? chosen->Icon->sprite() : eng::Ref<eng::Sprite>());
                icon->SetEnabled(true);
            }
            SetInteractable(chosen, false);
            // Moves on to the next position, and SelectMaterialSlot limits the result to what the
            // main needs. At level 4, position 3 wraps to 0; at level 2, position 1 asks for 2 and
            // stays at 1, so a further pick replaces the copy held there.
            SelectMaterialSlot((p + 1) % 4);
        }
    } else if (chosen) {
        if (slotId != SelectedMainId) {
            // The copies fed so far were chosen to match the old main, so a new main starts with
            // empty positions. Their buttons are not re-enabled here, because SelectMaterialSlot
            // below filters the whole grid again.
            ClearMaterial(false);
            SetInteractable(chosen, false);
            if (InventorySlot* previous = SelectedMainId >= 0 ? GridButton(SelectedMainId) : nullptr) {
                SetInteractable(previous, LevelOf(*previous) < MaxUpgradeLevel);
            }
        }
        // Has to be set before UpdateMainUI and SelectMaterialSlot, both of which look the main up
        // by this id.
        SelectedMainId = slotId;
        if (MainFamiliarIconImage) {
            MainFamiliarIconImage->SetSprite(chosen->Icon ? chosen->Icon->sprite() : eng::Ref<eng::Sprite>());
            MainFamiliarIconImage->SetEnabled(true);
        }
        const eng::Image* chosenImage = chosen->GetComponent<eng::Image>();
        if (eng::Image* frame = MainFrame(); frame && chosenImage) frame->SetColor(chosenImage->color());
        UpdateMainUI();
        // Goes straight on to material mode, so the next pick in the grid feeds position 0.
        SelectMaterialSlot(0);
    }
    UpdateMaterialUI();
}

void FamiliarUpgrader::ClearMaterial(bool returnButton) {
    _selectedMaterialAmount = 0;
    // The buttons are given back only on request: after an upgrade they have left the grid, and
    // after a change of main the filter decides about them.
    if (returnButton) {
        for (const auto& [position, held] : _materialIndexDict) {
            if (held >= 0) SetInteractable(GridButton(held), true);
        }
    }
    _materialIndexDict.clear();
    // One key per material button, counted from 0 without gaps. Upgrade relies on this when it
    // walks the positions from 0 up to the size of the map.
    for (size_t i = 0; i < MaterialButtonList.size(); ++i) _materialIndexDict[static_cast<int>(i)] = -1;
    for (const auto& icon : MaterialIconImageList) {
        if (!icon) continue;
        icon->SetSprite(nullptr);
        icon->SetEnabled(false);
    }
}

// --- Upgrade

void FamiliarUpgrader::RaiseMainLevel(GridEntry& main) {
    // The button keeps its own copy of the slot: both it and the save's slot are raised.
    if (main.button && main.button->Content.ItemInSlot) main.button->Content.ItemInSlot->Level += 1;
    if (main.record && main.record->ItemInSlot) {
        // The slot takes over the button's new level instead of adding one of its own, so the two
        // cannot drift apart; it counts for itself only when the button is gone.
        main.record->ItemInSlot->Level = main.button ? LevelOf(*main.button) : main.record->ItemInSlot->Level + 1;
    }
    // The new level may have crossed into the next rarity tier.
    if (main.button) ApplyFrame(*main.button, LevelOf(*main.button));
}

void FamiliarUpgrader::AfterRaise(GridEntry& main) {
    // A main without a button is treated as finished, so the selection is dropped.
    const int level = main.button ? LevelOf(*main.button) : MaxUpgradeLevel;
    if (level < MaxUpgradeLevel) {
        SelectMaterialSlot(0);
        const eng::Image* image = main.button ? main.button->GetComponent<eng::Image>() : nullptr;
        if (eng::Image* frame = MainFrame(); frame && image) frame->SetColor(image->color());
    } else {
        // Cleared before SelectMainSlot, which would otherwise put the selection back on the main
        // that has just reached its maximum. The fed copies are still in the map at this point,
        // and the caller consumes them afterwards.
        SelectedMainId = -1;
        SelectMainSlot();
    }
    SelectedFamiliarId = -1;
    UpdateMainUI();
    UpdateMaterialUI();
    SortItem();
    UpdateGlow();
}

void FamiliarUpgrader::PopMainFrame() {
    if (UpgradeParticle) UpgradeParticle->Play();
    eng::Image* frame = MainFrame();
    if (!frame) return;
    // The frame jumps to double size and shrinks back to 1 within 0.15 seconds.
    frame->transform().SetLocalScale(eng::Vector3(2, 2, 2));
    eng::tween::Scale(frame->transform(), 1.0f, 0.15f).SetEase(eng::Ease::InBack);
}

void FamiliarUpgrader::RemoveFromGrid(int slotId) {
    // Searches by id alone, unlike Entry, so an entry that has lost its button can still be
    // removed. Erasing invalidates pointers to entries, so callers must not keep one across this
    // call.
    const auto it = std::find_if(_inventoryItemDict.begin(), _inventoryItemDict.end(),
                                 [slotId](const GridEntry& e) { return e.slotId == slotId; });
    if (it == _inventoryItemDict.end()) return;
    if (it->button) eng::Pool::Despawn(&it->button->gameObject());
    _inventoryItemDict.erase(it);
}

void FamiliarUpgrader::Upgrade() {
    GridEntry* main = Entry(SelectedMainId);
    if (SelectedMainId < 0 || !main) return;
    // The tutorial branches off before the price, material and gold checks, so none of them
    // applies there.
    if (IsTutorial) {
        UpgradeTutorial();
        return;
    }
    const int level = LevelOf(*main->button);
    if (level >= MaxUpgradeLevel) return;
    const int cost = CostFor(level);
    if (cost < 0) {
        eng::Log::Warning("FamiliarUpgrader on '" + gameObject().name + "': UpgradeCostPerLevel has no price for level " +
                          std::to_string(level) + ", so it cannot be upgraded; give it one entry per level below " +
                          std::to_string(MaxUpgradeLevel));
        return;
    }
    PlayerData* r = Record();
    if (!r) {
        eng::Log::Warning("FamiliarUpgrader on '" + gameObject().name + "': no DataManager, so nothing can be upgraded");
        return;
    }
    const bool indonesian = InIndonesian();
    // All refusals come before the first change, so a failed attempt costs neither gold nor
    // copies. Materials are checked before gold, so a player short of both is told about the
    // materials.
    if (_selectedMaterialAmount < level) {
        Inform(indonesian ? "Bahan Tidak Cukup" : "Insufficient Materials",
               indonesian ? "Bahan tidak cukup untuk <I>upgrade</I> Radoro Vud ini."
                          : "Not enough materials to upgrade this Radoro Vud.",
               gameObject().name);
        return;
    }
    if (r->Money < cost) {
        Inform(indonesian ? "Gold Tidak Cukup" : "Insufficient Gold",
               indonesian ? "Gold tidak cukup untuk memperkuat Radoro Vud ini."
                          : "Not enough Gold to upgrade this Radoro Vud.",
               gameObject().name);
        return;
    }
    AudioManager::PlayIfPresent("Level Up");
    r->Money = std::max(0, r->Money - cost);
    RaiseMainLevel(*main);
    // Copied before AfterRaise, which may reset SelectedMainId to -1; the loop below still needs
    // to know which slot was raised.
    const int mainSlot = main->slotId;
    AfterRaise(*main);  // may change the grid's bookkeeping: main is not used after this

    // The raise left the map untouched, so it still lists what was fed. For a level 2 main fed
    // with slots 7 and 9, positions 0 and 1 hold them, and both leave the save and then the grid.
    const int entries = static_cast<int>(_materialIndexDict.size());
    for (int p = 0; p < entries; ++p) {
        const int held = MaterialAt(p);
        if (held < 0 || held == mainSlot) continue;
        if (GridEntry* fed = Entry(held)) {
            // The save is changed first, because RemoveFromGrid erases the entry through which the
            // record is reached.
            if (fed->record) r->RemoveItem(fed->record, fed->record->ItemInSlot ? fed->record->ItemInSlot->ItemType
                                                                                : CollectibleType::Familiar);
        }
        RemoveFromGrid(held);
    }
    PopMainFrame();
    ClearMaterial(false);
    UpdateMaterialUI();  // the positions are empty now: the count says so
    if (QuestManager* quests = QuestManager::TryGetInstance()) {
        quests->UpdateQuest("Level Up Radoro Vud", 1);
        quests->UpdateAchievement("Level Up Radoro Vud", 1, -1, false);
    }
    // Sent last, when the gold, the new level and the removed copies are all in place, so
    // listeners do not see a half-finished upgrade.
    if (DataManager* data = DataManager::TryGetInstance()) data->NotifyDataUpdate();
}

void FamiliarUpgrader::UpgradeTutorial() {
    GridEntry* main = Entry(SelectedMainId);
    if (!main) return;
    // The same sequence as a real upgrade, but without a price, a required number of copies, quest
    // progress or any access to the player's record.
    RaiseMainLevel(*main);
    const int mainSlot = main->slotId;
    AfterRaise(*main);
    const int entries = static_cast<int>(_materialIndexDict.size());
    for (int p = 0; p < entries; ++p) {
        const int held = MaterialAt(p);
        if (held >= 0 && held != mainSlot) RemoveFromGrid(held);
    }
    PopMainFrame();
    AudioManager::PlayIfPresent("Level Up");
    ClearMaterial(false);
    UpdateMaterialUI();
}

void FamiliarUpgrader::ClearGrid() {
    // The glow may sit on a grid button: it leaves the grid before the buttons go back to
    // the pool, or it would go with one of them.
    if (SelectedInventorySlotGlow) {
        eng::Transform* content = InventoryContent ? &InventoryContent->transform() : nullptr;
        if (content && content->parent()) SelectedInventorySlotGlow->transform().SetParent(content->parent());
        SelectedInventorySlotGlow->gameObject().SetActive(false);
    }
    for (auto it = _inventoryItemDict.rbegin(); it != _inventoryItemDict.rend(); ++it) {
        if (it->button) eng::Pool::Despawn(&it->button->gameObject());
    }
    _inventoryItemDict.clear();
    // This leaves the map without positions, so ClearMaterial has to run before materials can be
    // picked again, as TutorialMode does.
    _materialIndexDict.clear();
}

void FamiliarUpgrader::TutorialMode(bool activate) {
    IsTutorial = activate;
    // Switching the tutorial on only sets the flag, which Start and Upgrade read; the grid is not
    // rebuilt. Switching it off replaces the tutorial's slots with the player's own.
    if (activate) return;
    ClearGrid();
    // The selection is dropped before the real data is loaded, because the tutorial's slot ids 0
    // and 1 could match slots of the save.
    SelectedFamiliarId = -1;
    SelectedMainId = -1;
    _selectedMaterialSlot = -1;
    _selectedMaterialAmount = 0;
    LoadData();
    _currentMode = Mode::SelectMain;
    FilterSelection();
    ClearMaterial(false);
    UpdateMainUI();
    UpdateMaterialUI();
    // The mode is already SelectMain, so this only lights the main slot's glow and refreshes the
    // others.
    SelectMainSlot();
    UpdateGlow();
}

void FamiliarUpgrader::UpdateButton() {
    if (SelectedMainId < 0) return;
    // Makes the selected main's button clickable again unless it is at the maximum level,
    // overriding the filter, which keeps the current main disabled.
    if (InventorySlot* main = GridButton(SelectedMainId)) SetInteractable(main, LevelOf(*main) < MaxUpgradeLevel);
}

void FamiliarUpgrader::ReturnToHome() {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadSceneAsync("Home");
}

void FamiliarUpgrader::Reflect(eng::TypeBuilder<FamiliarUpgrader>& t) {
    // The mode is exposed as a property with a getter and a setter instead of a plain field, and
    // the listed methods can be reached by name through reflection; renaming a string here breaks
    // whatever refers to it.
    t.Field("IsTutorial", &FamiliarUpgrader::IsTutorial)
        .Field("UpgradeParticle", &FamiliarUpgrader::UpgradeParticle)
        .Field("SlotPrefab", &FamiliarUpgrader::SlotPrefab)
        .Field("InventoryContent", &FamiliarUpgrader::InventoryContent)
        .Field("UpgradeCostPerLevel", &FamiliarUpgrader::UpgradeCostPerLevel)
        .Field("MaxUpgradeLevel", &FamiliarUpgrader::MaxUpgradeLevel)
        .Field("SelectedFamiliarId", &FamiliarUpgrader::SelectedFamiliarId)
        .Field("SelectedMainId", &FamiliarUpgrader::SelectedMainId)
        .Field("MainFamiliarNameText", &FamiliarUpgrader::MainFamiliarNameText)
        .Field("MainFamiliarLevelText", &FamiliarUpgrader::MainFamiliarLevelText)
        .Field("MainFamiliarLevelAmountText", &FamiliarUpgrader::MainFamiliarLevelAmountText)
        .Field("MainFamiliarDescText", &FamiliarUpgrader::MainFamiliarDescText)
        .Field("MainFamiliarIconImage", &FamiliarUpgrader::MainFamiliarIconImage)
        .Field("MaterialAmountText", &FamiliarUpgrader::MaterialAmountText)
        .Field("NextAbilityDescText", &FamiliarUpgrader::NextAbilityDescText)
        .Field("CurrentAbilityDescText", &FamiliarUpgrader::CurrentAbilityDescText)
        .Field("CostAmountText", &FamiliarUpgrader::CostAmountText)
        .Field("MaterialButtonList", &FamiliarUpgrader::MaterialButtonList)
        .Field("MaterialIconImageList", &FamiliarUpgrader::MaterialIconImageList)
        .Field("FamiliarRarityThreshold", &FamiliarUpgrader::FamiliarRarityThreshold)
        .Field("UpgradeButton", &FamiliarUpgrader::UpgradeButton)
        .Field("ClearButton", &FamiliarUpgrader::ClearButton)
        .Field("CommonSprite", &FamiliarUpgrader::CommonSprite)
        .Field("UncommonSprite", &FamiliarUpgrader::UncommonSprite)
        .Field("RareSprite", &FamiliarUpgrader::RareSprite)
        .Field("EpicSprite", &FamiliarUpgrader::EpicSprite)
        .Field("LegendarySprite", &FamiliarUpgrader::LegendarySprite)
        .Field("SelectedInventorySlotGlow", &FamiliarUpgrader::SelectedInventorySlotGlow)
        .Field("SelectedMaterialSlotGlow", &FamiliarUpgrader::SelectedMaterialSlotGlow)
        .Field("MainFamiliarSlotGlow", &FamiliarUpgrader::MainFamiliarSlotGlow)
        .Property("CurrentMode", &FamiliarUpgrader::ModeValue, &FamiliarUpgrader::SetModeValue)
        .Method("SelectFamiliar", &FamiliarUpgrader::SelectFamiliar)
        .Method("SelectMainSlot", &FamiliarUpgrader::SelectMainSlot)
        .Method("SelectMaterialSlot", &FamiliarUpgrader::SelectMaterialSlot)
        .Method("ClearMaterial", &FamiliarUpgrader::ClearMaterial)
        .Method("Upgrade", &FamiliarUpgrader::Upgrade)
        .Method("TutorialMode", &FamiliarUpgrader::TutorialMode)
        .Method("ReturnToHome", &FamiliarUpgrader::ReturnToHome)
        .Method("UpdateButton", &FamiliarUpgrader::UpdateButton);
}

ENG_REGISTER(FamiliarUpgrader, eng::Behaviour)

}  // namespace game
