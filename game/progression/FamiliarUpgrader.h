#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ItemSlot.h"
#include "game/core/Singleton.h"
#include "game/progression/InventorySlot.h"

namespace game {

// The Radoro Vud upgrade screen: a main Radoro Vud is raised one level by feeding it as
// many level-1 copies of itself as its level, for gold. The grid shows the owned Radoro
// Vud (or two stand-alone copies in the tutorial).
class FamiliarUpgrader : public Singleton<FamiliarUpgrader> {
public:
    enum class Mode { SelectMain = 0, SelectMaterial = 1 };

    bool IsTutorial = false;
    eng::Ref<eng::ParticleSystem> UpgradeParticle;
    eng::Ref<InventorySlot> SlotPrefab;
    eng::Ref<eng::RectTransform> InventoryContent;
    std::vector<int> UpgradeCostPerLevel = std::vector<int>(4, 0);  // gold from level L to L + 1 at L - 1
    int MaxUpgradeLevel = 5;
    int SelectedFamiliarId = -1;  // slot id the grid glow marks; -1 for none
    int SelectedMainId = -1;      // slot id of the main Radoro Vud; -1 for none
    eng::Ref<eng::Text> MainFamiliarNameText;
    eng::Ref<eng::Text> MainFamiliarLevelText;
    eng::Ref<eng::Text> MainFamiliarLevelAmountText;
    eng::Ref<eng::Text> MainFamiliarDescText;
    eng::Ref<eng::Image> MainFamiliarIconImage;  // inside the main frame, two levels down
    eng::Ref<eng::Text> MaterialAmountText;
    eng::Ref<eng::Text> NextAbilityDescText;  // its parent is the ability panel
    eng::Ref<eng::Text> CurrentAbilityDescText;
    eng::Ref<eng::Text> CostAmountText;
    std::vector<eng::Ref<eng::Button>> MaterialButtonList;
    std::vector<eng::Ref<eng::Image>> MaterialIconImageList;
    int FamiliarRarityThreshold = 1;
    eng::Ref<eng::Button> UpgradeButton;
    eng::Ref<eng::Button> ClearButton;
    eng::AssetRef<eng::Sprite> CommonSprite;
    eng::AssetRef<eng::Sprite> UncommonSprite;
    eng::AssetRef<eng::Sprite> RareSprite;
    eng::AssetRef<eng::Sprite> EpicSprite;
    eng::AssetRef<eng::Sprite> LegendarySprite;
    eng::Ref<eng::Image> SelectedInventorySlotGlow;
    eng::Ref<eng::Image> SelectedMaterialSlotGlow;
    eng::Ref<eng::Image> MainFamiliarSlotGlow;

    void Start() override;

    Mode CurrentMode() const { return _currentMode; }
    void SetCurrentMode(Mode mode);

    void SelectFamiliar(int slotId);
    void SelectMainSlot();
    void SelectMaterialSlot(int slot);
    void ClearMaterial(bool returnButton);
    void Upgrade();
    void TutorialMode(bool activate);
    void ReturnToHome();
    void FilterSelection();
    void LoadData();
    void LoadDataTutorial();
    void UpdateMainUI();
    void UpdateMaterialUI();
    void UpdateGlow();
    void SortItem();
    void UpgradeTutorial();
    void UpdateButton();

    // The grid's button of a slot id; null when the grid does not show it.
    InventorySlot* GridButton(int slotId) const;
    // The grid's buttons in sibling order.
    std::vector<InventorySlot*> GridButtons() const;
    int SelectedMaterialSlot() const { return _selectedMaterialSlot; }
    int SelectedMaterialAmount() const { return _selectedMaterialAmount; }
    // The slot id fed at a material position; -1 for an empty or unknown position.
    int MaterialAt(int position) const;

    static void Reflect(eng::TypeBuilder<FamiliarUpgrader>& t);

private:
    struct GridEntry {
        int slotId = -1;
        eng::Ref<InventorySlot> button;
        std::shared_ptr<ItemSlot> record;  // the save's own slot; a stand-alone one in the tutorial
    };

    int ModeValue() const { return static_cast<int>(_currentMode); }
    void SetModeValue(int mode) { SetCurrentMode(static_cast<Mode>(mode)); }
    const GridEntry* Entry(int slotId) const;
    GridEntry* Entry(int slotId);
    void BuildButton(std::shared_ptr<ItemSlot> slot);
    void ApplyFrame(InventorySlot& button, int level) const;
    static int LevelOf(const InventorySlot& button);
    static int UniqueIdOf(const InventorySlot& button);
    void RaiseMainLevel(GridEntry& main);
    void AfterRaise(GridEntry& main);
    void PopMainFrame();
    void RemoveFromGrid(int slotId);
    void ClearGrid();
    eng::Image* MainFrame() const;
    // The gold from a level to the next, or -1 when UpgradeCostPerLevel has no entry for it.
    int CostFor(int level) const;
    bool HeldByMaterial(int slotId) const;

    std::vector<GridEntry> _inventoryItemDict;  // in the order the buttons were made
    std::map<int, int> _materialIndexDict;      // material position -> slot id, -1 when empty
    eng::Ref<eng::GameObject> _tempSlot;
    int _selectedMaterialSlot = -1;
    int _selectedMaterialAmount = 0;
    int _currentCost = 0;
    Mode _currentMode = Mode::SelectMain;
    int _equippedFamiliarSlotId = -1;
};

}  // namespace game
