#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Affinity.h"
#include "game/core/CollectibleType.h"
#include "game/progression/Rune.h"

namespace game {

class CharacterEquipment;

// The equipment screen's stats panel: the knight's total stats (base at the knight rank +
// armor + equipment), the three tab pages, the rune slots with their affinity icons, the
// Radoro Vud slot, the selected item's details and the coloured preview of a candidate rune.
class CharacterEquipmentUI : public eng::Behaviour {
public:
    eng::Ref<CharacterEquipment> Equipment;
    CollectibleType ShowType = CollectibleType::Familiar;
    eng::Ref<eng::Image> FamiliarHolder;
    std::vector<eng::Ref<eng::Image>> EquippedRuneHolderList;
    std::vector<eng::Ref<eng::Image>> EquippedRuneIconList;
    std::vector<eng::Ref<eng::Image>> EquippedRuneGlowList;
    eng::Ref<eng::Image> SelectedRuneGlow;
    eng::Ref<eng::Image> SelectedFamiliarGlow;
    eng::Ref<eng::Image> EquippedFamiliarIcon;
    eng::AssetRef<eng::Sprite> LifeIcon;
    eng::Color LifeGlowColor = eng::Color::white();
    eng::AssetRef<eng::Sprite> CourageIcon;
    eng::Color CourageGlowColor = eng::Color::white();
    eng::AssetRef<eng::Sprite> EnduranceIcon;
    eng::Color EnduranceGlowColor = eng::Color::white();
    eng::AssetRef<eng::Sprite> KnowledgeIcon;
    eng::Color KnowledgeGlowColor = eng::Color::white();
    eng::AssetRef<eng::Sprite> ControlIcon;
    eng::Color ControlGlowColor = eng::Color::white();
    eng::Ref<eng::Text> HPAmount;
    eng::Ref<eng::Text> StrAmount;
    eng::Ref<eng::Text> DefAmount;
    eng::Ref<eng::Text> CriticalRateAmount;
    eng::Ref<eng::Text> CriticalDamageAmount;
    eng::Ref<eng::Text> LifeAmount;
    eng::Ref<eng::Text> CourageAmount;
    eng::Ref<eng::Text> EnduranceAmount;
    eng::Ref<eng::Text> KnowledgeAmount;
    eng::Ref<eng::Text> ControlAmount;
    eng::Color NormalColor = eng::Color::white();
    eng::Color HigherColor = eng::Color::white();
    eng::Color LowerColor = eng::Color::white();
    eng::Ref<eng::GameObject> StatusInfoTab;
    eng::Ref<eng::GameObject> AffinityInfoTab;
    eng::Ref<eng::GameObject> PassiveInfoTab;
    eng::Ref<eng::Image> SelectedItemHolder;
    eng::Color NormalHolderColor = eng::Color::white();
    eng::Ref<eng::Image> SelectedIcon;
    eng::Ref<eng::Text> SelectedNameText;
    std::vector<eng::Ref<eng::Text>> SlotInfoTextList;
    std::vector<eng::Ref<eng::Text>> SlotAmountInfoList;
    eng::Ref<eng::Text> FamiliarInfoText;

    void OnEnable() override;
    void OnDisable() override;

    void SetStatusUI();
    void SelectTab(const std::string& tabName);
    void SelectSlot(int slot, CollectibleType showType);
    // Slots outside the icon list are ignored. A delayed update replaces the one still
    // waiting for the same slot and leaves other slots' updates alone.
    void UpdateRuneIcon(int slot, Affinity runeAffinity, float delay);
    void UpdateRuneHolder(eng::Sprite* holder, int slot);
    // Also drops the slot's update still waiting.
    void RemoveRuneIcon(int slot);
    void UpdateFamiliarIcon(eng::Sprite* icon, float delay);
    void UpdateSpiritKinHolder(eng::Sprite* holder);
    void RemoveFamiliarIcon();
    void UpdateSelectedIcon(eng::Image* iconImage);
    void UpdateSelectedRuneUI(const Rune& selectedRune, const std::string& runeName, int level,
                              const eng::Color& slotColor);
    void UpdateSelectedFamiliarUI(const std::string& familiarName, int level, const std::string& description,
                                  const eng::Color& slotColor);
    void ResetSelectedUI();
    void PreviewChange(const Rune& candidateRune, const Rune& equippedRune);

    int selectedRuneSlot() const { return _selectedRuneSlot; }
    const std::vector<int>& equippedSlotList() const { return _equippedSlotList; }

    static void Reflect(eng::TypeBuilder<CharacterEquipmentUI>& t);

private:
    static constexpr size_t kLabelCount = 10;
    // The ten shown values in label order: HP, strength, defense, critical rate, critical
    // damage, then Life, Courage, Endurance, Knowledge, Control.
    std::array<int, kLabelCount> CurrentValues() const;
    std::array<eng::Text*, kLabelCount> Labels() const;
    static std::array<int, kLabelCount> RuneValues(const Rune& rune);
    void ShowValue(size_t label, int value, const eng::Color& color);
    void ShowRuneIcon(int slot, Affinity runeAffinity);
    void ShowFamiliarIcon(eng::Ref<eng::Sprite> icon);
    void CancelPendingRuneIcon(int slot);
    void CancelPendingFamiliarIcon();
    bool IsRuneSlot(int slot) const { return slot >= 0 && slot < static_cast<int>(EquippedRuneIconList.size()); }

    int _knightRank = 1;
    std::vector<int> _tempValueList;
    int _selectedRuneSlot = 0;
    std::vector<int> _equippedSlotList;
    std::map<int, int> _pendingRuneIcon;  // rune slot -> tween id of its delayed icon update
    int _pendingFamiliarIcon = 0;         // 0: none waiting
};

}  // namespace game
