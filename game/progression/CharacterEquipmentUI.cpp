/*
 * Shows the equipment screen's stat labels, rune and familiar icons, and the details of the
 * selected item. Ten stats are handled as parallel arrays, matched by index when values are shown
 * or a rune swap is previewed. While enabled, the panel listens to the equipment's OnValueChange
 * and rewrites the labels. Icon changes can be delayed through tween calls whose ids are kept, so
 * a later update or removal cancels the pending one. The list of equipped slots and the selected
 * slot together decide which slot glows are lit.
 */
#include "game/progression/CharacterEquipmentUI.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"
#include "game/core/CharacterData.h"
#include "game/core/DataManager.h"
#include "game/progression/CharacterEquipment.h"

namespace game {
namespace {

// Accepts null, so callers can pass unassigned references and the result of At without checking
// first.
void Enable(eng::Behaviour* b, bool on) {
    if (b) b->SetEnabled(on);
}

// An index outside the list gives null, so a slot that has no image in the scene is skipped by the
// callers. The negative check comes before the cast to size_t, which would turn -1 into a huge
// index.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

}  // namespace

void CharacterEquipmentUI::OnEnable() {
    eng::Behaviour::OnEnable();
    // The rank is copied here and not refreshed by OnValueChange, so the equipment needs its
    // current rank before this runs.
    if (Equipment) _knightRank = Equipment->KnightRank;
    // Drawn once directly, because the event only reports changes made after the listener is
    // added.
    SetStatusUI();
    if (Equipment) Equipment->OnValueChange.Add(this, &CharacterEquipmentUI::SetStatusUI);
}

void CharacterEquipmentUI::OnDisable() {
    eng::Behaviour::OnDisable();
    // Pairs with the Add in OnEnable, so a disabled panel stops redrawing on equipment changes.
    if (Equipment) Equipment->OnValueChange.Remove(this, &CharacterEquipmentUI::SetStatusUI);
}

std::array<eng::Text*, CharacterEquipmentUI::kLabelCount> CharacterEquipmentUI::Labels() const {
    // This order fixes what each index means: 0 health, 1 strength, 2 defense, 3 critical rate, 4
    // critical damage, 5 life, 6 courage, 7 endurance, 8 knowledge, 9 control. CurrentValues and
    // RuneValues have to follow it.
    return {HPAmount.get(),        StrAmount.get(),  DefAmount.get(),       CriticalRateAmount.get(),
            CriticalDamageAmount.get(), LifeAmount.get(), CourageAmount.get(), EnduranceAmount.get(),
            KnowledgeAmount.get(), ControlAmount.get()};
}

std::array<int, CharacterEquipmentUI::kLabelCount> CharacterEquipmentUI::CurrentValues() const {
    // Starts at zero, so the affinities read 0 when there is no Equipment.
    std::array<int, kLabelCount> v{};
    WeaponStatus armor;
    if (DataManager* data = DataManager::TryGetInstance()) armor = data->ActivePlayerData.EquipmentStatus;
    const CharacterData* base = Equipment ? Equipment->BaseStatusData.get() : nullptr;
    const int r = _knightRank;
    // The first five stats add up three sources: the saved equipment status, the base character at
    // this knight rank, and the rune totals added below. With 50, 200 and 30 the health label
    // reads 280. A missing base or Equipment contributes 0.
    v[0] = armor.MaxHealth + (base ? base->CalculateHP(r) : 0);
    v[1] = armor.Strength + (base ? base->CalculateStrength(r) : 0);
    v[2] = armor.Defense + (base ? base->CalculateDefense(r) : 0);
    v[3] = (base ? base->CalculateCriticalRate(r) : 0) + armor.CriticalRate;
    v[4] = (base ? base->CalculateCriticalMultiplier(r) : 0) + armor.CriticalMultiplier;
    if (Equipment) {
        const CharacterEquipment& e = *Equipment;
        v[0] += e.MaxHealth;
        v[1] += e.Strength;
        v[2] += e.Defense;
        v[3] += e.CriticalRate;
        v[4] += e.CriticalMultiplier;
        // Affinities come from the equipment totals alone, so they are assigned and not added to
        // an earlier part.
        v[5] = e.LifeAff;
        v[6] = e.CourageAff;
        v[7] = e.EnduranceAff;
        v[8] = e.KnowledgeAff;
        v[9] = e.ControlAff;
    }
    return v;
}

std::array<int, CharacterEquipmentUI::kLabelCount> CharacterEquipmentUI::RuneValues(const Rune& rune) {
    // Endurance comes before knowledge here, as in Labels. All entries are ints, so a swapped pair
    // would still compile and preview against the wrong label.
    return {rune.Health,  rune.Strength,   rune.Defense,      rune.CriticalRate,  rune.CriticalMultiplier,
            rune.LifeAff, rune.CourageAff, rune.EnduranceAff, rune.KnowledgeAff, rune.ControlAff};
}

void CharacterEquipmentUI::ShowValue(size_t label, int value, const eng::Color& color) {
    // The index is not checked and has to be below kLabelCount. A label that is not assigned is
    // skipped.
    eng::Text* text = Labels()[label];
    if (!text) return;
    text->SetColor(color);
    // Critical damage is a percentage.
    text->SetText(std::to_string(value) + (label == 4 ? "%" : ""));
}

void CharacterEquipmentUI::SetStatusUI() {
    // Every label goes back to its real value and NormalColor, so calling this also ends a
    // preview.
    const auto values = CurrentValues();
    for (size_t i = 0; i < kLabelCount; ++i) ShowValue(i, values[i], NormalColor);
}

void CharacterEquipmentUI::PreviewChange(const Rune& candidateRune, const Rune& equippedRune) {
    const auto current = CurrentValues();
    const auto candidate = RuneValues(candidateRune);
    const auto equipped = RuneValues(equippedRune);
    for (size_t i = 0; i < kLabelCount; ++i) {
        // The current total already contains the equipped rune, so that is taken out before the
        // candidate goes in. With 120 shown, 20 equipped and 35 offered, next is 135 and gets
        // HigherColor. For an empty slot the equipped rune has to carry zeros. Only the labels
        // change; the equipment totals are not touched.
        const int next = current[i] - equipped[i] + candidate[i];
        const eng::Color& color = next > current[i] ? HigherColor : (next < current[i] ? LowerColor : NormalColor);
        ShowValue(i, next, color);
    }
}

void CharacterEquipmentUI::SelectTab(const std::string& tabName) {
    bool status, affinity;
    if (tabName == "Status") {
        status = true;
        affinity = false;
    } else if (tabName == "Affinity") {
        status = false;
        affinity = true;
    } else if (tabName == "Passive") {
        status = false;
        affinity = false;
    } else {
        // A name that matches none of the three exactly leaves the tabs as they are.
        return;
    }
    if (StatusInfoTab) StatusInfoTab->SetActive(status);
    if (AffinityInfoTab) AffinityInfoTab->SetActive(affinity);
}

void CharacterEquipmentUI::SelectSlot(int slot, CollectibleType showType) {
    // Recorded before the type check, so ShowType also changes for types that have no slot
    // highlight.
    ShowType = showType;
    if (showType != CollectibleType::Rune && showType != CollectibleType::Familiar) return;
    // The slot losing the selection gets its own glow back, but only if it holds a rune; otherwise
    // an empty slot would light up. This also runs when the selection moves to the familiar.
    if (_selectedRuneSlot >= 0 &&
        std::find(_equippedSlotList.begin(), _equippedSlotList.end(), _selectedRuneSlot) != _equippedSlotList.end()) {
        Enable(At(EquippedRuneGlowList, _selectedRuneSlot), true);
    }
    if (showType == CollectibleType::Rune) {
        _selectedRuneSlot = slot;
        // The shared SelectedRuneGlow marks the selected slot, so the slot's own glow goes off.
        // This has to follow the block above: when the same slot is selected again, that block
        // lights the glow and this line puts it out.
        Enable(At(EquippedRuneGlowList, slot), false);
        Enable(SelectedFamiliarGlow.get(), false);
        Enable(SelectedRuneGlow.get(), true);
        eng::Image* icon = At(EquippedRuneIconList, slot);
        if (SelectedRuneGlow && icon && icon->transform().parent()) {
            // One glow object serves all rune slots and is moved to the parent of the chosen icon.
            // If the icon or its parent is missing, it stays where it was.
            SelectedRuneGlow->transform().SetPosition(icon->transform().parent()->position());
        }
    } else {
        Enable(SelectedRuneGlow.get(), false);
        Enable(SelectedFamiliarGlow.get(), true);
    }
}

// A slot has at most one delayed icon. Killing the call and dropping its id together keeps the map
// limited to calls that are still waiting.
void CharacterEquipmentUI::CancelPendingRuneIcon(int slot) {
    auto it = _pendingRuneIcon.find(slot);
    if (it == _pendingRuneIcon.end()) return;
    eng::tween::Kill(it->second);
    _pendingRuneIcon.erase(it);
}

void CharacterEquipmentUI::CancelPendingFamiliarIcon() {
    if (_pendingFamiliarIcon != 0) eng::tween::Kill(_pendingFamiliarIcon);
    // Zero means that no familiar icon is waiting.
    _pendingFamiliarIcon = 0;
}

void CharacterEquipmentUI::UpdateRuneIcon(int slot, Affinity runeAffinity, float delay) {
    if (!IsRuneSlot(slot)) return;
    // Needed for immediate updates too: an icon still waiting from an earlier call would otherwise
    // fire later and replace the newer one.
    CancelPendingRuneIcon(slot);
    if (delay > 0.0f) {
        // The panel's object is the target: the call dies with the panel.
        eng::Ref<CharacterEquipmentUI> self(this);
        _pendingRuneIcon[slot] = eng::tween::DelayedCall(delay, [self, slot, runeAffinity] {
                                     if (!self) return;
                                     // The id is dropped as the call fires, so a later cancel does
                                     // not try to kill a call that has already run.
                                     self->_pendingRuneIcon.erase(slot);
                                     self->ShowRuneIcon(slot, runeAffinity);
                                 })
                                     .SetTarget(&gameObject())
                                     .id();
    } else {
        ShowRuneIcon(slot, runeAffinity);
    }
}

void CharacterEquipmentUI::ShowRuneIcon(int slot, Affinity runeAffinity) {
    eng::Image* icon = At(EquippedRuneIconList, slot);
    eng::Image* glow = At(EquippedRuneGlowList, slot);
    Enable(icon, true);
    Enable(At(EquippedRuneHolderList, slot), true);
    // The selected slot's own glow stays off here, since SelectedRuneGlow marks it. SelectSlot
    // lights it once the selection moves on, which relies on the slot being listed as equipped
    // below.
    if (slot != _selectedRuneSlot) Enable(glow, true);
    // Swapping the rune in a filled slot comes through here again, so the check keeps one entry
    // per slot.
    if (std::find(_equippedSlotList.begin(), _equippedSlotList.end(), slot) == _equippedSlotList.end()) {
        _equippedSlotList.push_back(slot);
    }
    eng::Sprite* sprite = nullptr;
    eng::Color color = eng::Color::white();
    switch (runeAffinity) {
        case Affinity::Life:
            sprite = LifeIcon.get();
            color = LifeGlowColor;
            break;
        case Affinity::Knowledge:
            sprite = KnowledgeIcon.get();
            color = KnowledgeGlowColor;
            break;
        case Affinity::Courage:
            sprite = CourageIcon.get();
            color = CourageGlowColor;
            break;
        case Affinity::Endurance:
            sprite = EnduranceIcon.get();
            color = EnduranceGlowColor;
            break;
        case Affinity::Control:
            sprite = ControlIcon.get();
            color = ControlGlowColor;
            break;
        default:
            return;  // an unknown affinity keeps what the slot shows
    }
    if (icon) icon->SetSprite(sprite);
    if (glow) glow->SetColor(color);
}

void CharacterEquipmentUI::UpdateRuneHolder(eng::Sprite* holder, int slot) {
    // Changes the frame's sprite only. Whether the frame is visible is decided by ShowRuneIcon and
    // RemoveRuneIcon.
    if (eng::Image* frame = At(EquippedRuneHolderList, slot)) frame->SetSprite(holder);
}

void CharacterEquipmentUI::RemoveRuneIcon(int slot) {
    if (!IsRuneSlot(slot)) return;
    // Without this, a delayed icon would turn up in the emptied slot and list it as equipped
    // again.
    CancelPendingRuneIcon(slot);
    eng::Image* icon = At(EquippedRuneIconList, slot);
    Enable(icon, false);
    if (icon) icon->SetSprite(nullptr);
    Enable(At(EquippedRuneGlowList, slot), false);
    Enable(At(EquippedRuneHolderList, slot), false);
    // Once the slot is off the list, SelectSlot no longer lights its glow when the selection
    // leaves it. A slot that was not listed is no problem, as nothing is erased then.
    std::erase(_equippedSlotList, slot);
}

void CharacterEquipmentUI::UpdateFamiliarIcon(eng::Sprite* icon, float delay) {
    // Runs whatever the delay is, so the latest familiar wins over one still waiting.
    CancelPendingFamiliarIcon();
    eng::Ref<eng::Sprite> sprite(icon);
    if (delay > 0.0f) {
        eng::Ref<CharacterEquipmentUI> self(this);
        _pendingFamiliarIcon = eng::tween::DelayedCall(delay, [self, sprite] {
                                   if (!self) return;
                                   // Cleared before the icon is shown, so the finished call no
                                   // longer counts as pending.
                                   self->_pendingFamiliarIcon = 0;
                                   self->ShowFamiliarIcon(sprite);
                               })
                                   .SetTarget(&gameObject())
                                   .id();
    } else {
        ShowFamiliarIcon(sprite);
    }
}

void CharacterEquipmentUI::ShowFamiliarIcon(eng::Ref<eng::Sprite> icon) {
    if (EquippedFamiliarIcon) {
        EquippedFamiliarIcon->SetSprite(icon);
        EquippedFamiliarIcon->SetEnabled(true);
    }
    Enable(FamiliarHolder.get(), true);
}

void CharacterEquipmentUI::UpdateSpiritKinHolder(eng::Sprite* holder) {
    if (!FamiliarHolder) return;
    // Null hides the frame but leaves its last sprite in place. A new sprite does not show the
    // frame by itself; ShowFamiliarIcon enables it.
    if (!holder) {
        FamiliarHolder->SetEnabled(false);
    } else {
        FamiliarHolder->SetSprite(holder);
    }
}

void CharacterEquipmentUI::RemoveFamiliarIcon() {
    // Has to come first in effect: a waiting icon would otherwise bring the familiar back after
    // its removal.
    CancelPendingFamiliarIcon();
    if (EquippedFamiliarIcon) {
        EquippedFamiliarIcon->SetEnabled(false);
        EquippedFamiliarIcon->SetSprite(nullptr);
    }
    UpdateSpiritKinHolder(nullptr);
}

void CharacterEquipmentUI::UpdateSelectedIcon(eng::Image* iconImage) {
    // A source image without a sprite leaves the previously selected icon showing.
    if (!iconImage || !iconImage->sprite() || !SelectedIcon) return;
    SelectedIcon->SetEnabled(true);
    SelectedIcon->SetSprite(iconImage->sprite());
}

void CharacterEquipmentUI::UpdateSelectedRuneUI(const Rune& selectedRune, const std::string& runeName, int level,
                                                const eng::Color& slotColor) {
    // The familiar description and the rune's stat rows are alternatives, so the description is
    // hidden before the rows are filled.
    Enable(FamiliarInfoText.get(), false);
    if (SelectedItemHolder) SelectedItemHolder->SetColor(slotColor);
    if (SelectedNameText) {
        SelectedNameText->SetColor(slotColor);
        SelectedNameText->SetText(runeName + " (Lv. " + std::to_string(level) + ")");
    }
    // The order here is the order on screen, and it matches the index order of Labels.
    const std::pair<int, const char*> rows[] = {
        {selectedRune.Health, "Health"},         {selectedRune.Strength, "Strength"},
        {selectedRune.Defense, "Defense"},       {selectedRune.CriticalRate, "Critical Rate"},
        {selectedRune.CriticalMultiplier, "Critical Damage"}, {selectedRune.LifeAff, "Life"},
        {selectedRune.CourageAff, "Courage"},    {selectedRune.EnduranceAff, "Endurance"},
        {selectedRune.KnowledgeAff, "Knowledge"}, {selectedRune.ControlAff, "Control"}};
    // Names and values are parallel rows: only as many as the shorter list holds.
    const size_t shown = std::min(SlotInfoTextList.size(), SlotAmountInfoList.size());
    _tempValueList.clear();
    size_t k = 0;
    for (const auto& [value, label] : rows) {
        // Stats at zero or below get no row and leave no gap, because k advances only for rows
        // that are filled. Health 10, Strength 0 and Defense 5 give row 0 Health 10 and row 1
        // Defense 5.
        if (value <= 0) continue;
        // When the rows run out, the remaining stats are dropped, so the earlier entries of the
        // table take precedence.
        if (k >= shown) break;
        // Holds the values on display, one per filled row in row order, even where a row's text is
        // not assigned.
        _tempValueList.push_back(value);
        eng::Text* name = SlotInfoTextList[k].get();
        eng::Text* amount = SlotAmountInfoList[k].get();
        if (name) {
            name->SetText(label);
            name->SetEnabled(true);
        }
        if (amount) {
            amount->SetText(std::to_string(value));
            amount->SetEnabled(true);
        }
        ++k;
    }
    // Hides rows left over from a rune with more stats. Each list has its own loop because their
    // lengths may differ, and the longer one has to be cleared to its end.
    for (size_t i = k; i < SlotInfoTextList.size(); ++i) Enable(SlotInfoTextList[i].get(), false);
    for (size_t i = k; i < SlotAmountInfoList.size(); ++i) Enable(SlotAmountInfoList[i].get(), false);
}

void CharacterEquipmentUI::UpdateSelectedFamiliarUI(const std::string& familiarName, int level,
                                                    const std::string& description, const eng::Color& slotColor) {
    if (SelectedNameText) {
        SelectedNameText->SetText(familiarName + " (Lv. " + std::to_string(level) + ")");
        SelectedNameText->SetColor(slotColor);
    }
    if (FamiliarInfoText) {
        FamiliarInfoText->SetText(description);
        FamiliarInfoText->SetEnabled(true);
    }
    if (SelectedItemHolder) SelectedItemHolder->SetColor(slotColor);
}

void CharacterEquipmentUI::ResetSelectedUI() {
    // Only hides the icon; its sprite stays until UpdateSelectedIcon sets another and enables it
    // again.
    Enable(SelectedIcon.get(), false);
    if (SelectedItemHolder) SelectedItemHolder->SetColor(NormalHolderColor);
    if (SelectedNameText) {
        SelectedNameText->SetColor(NormalHolderColor);
        SelectedNameText->SetText("");
    }
    for (const auto& row : SlotInfoTextList) Enable(row.get(), false);
    for (const auto& row : SlotAmountInfoList) Enable(row.get(), false);
    if (FamiliarInfoText) {
        // The field that describes familiars doubles as the empty message. UpdateSelectedRuneUI
        // hides it again, and UpdateSelectedFamiliarUI overwrites it.
        FamiliarInfoText->SetText("Nothing Equipped");
        FamiliarInfoText->SetEnabled(true);
    }
}

void CharacterEquipmentUI::Reflect(eng::TypeBuilder<CharacterEquipmentUI>& t) {
    using C = CharacterEquipmentUI;
    // The registered names are plain strings, so renaming a member in code does not rename it
    // here. Working state such as the selected slot, the equipped slot list and the pending call
    // ids is not registered.
    t.Field("Equipment", &C::Equipment)
        .Field("ShowType", &C::ShowType)
        .Field("FamiliarHolder", &C::FamiliarHolder)
        .Field("EquippedRuneHolderList", &C::EquippedRuneHolderList)
        .Field("EquippedRuneIconList", &C::EquippedRuneIconList)
        .Field("EquippedRuneGlowList", &C::EquippedRuneGlowList)
        .Field("SelectedRuneGlow", &C::SelectedRuneGlow)
        .Field("SelectedFamiliarGlow", &C::SelectedFamiliarGlow)
        .Field("EquippedFamiliarIcon", &C::EquippedFamiliarIcon)
        .Field("LifeIcon", &C::LifeIcon)
        .Field("LifeGlowColor", &C::LifeGlowColor)
        .Field("CourageIcon", &C::CourageIcon)
        .Field("CourageGlowColor", &C::CourageGlowColor)
        .Field("EnduranceIcon", &C::EnduranceIcon)
        .Field("EnduranceGlowColor", &C::EnduranceGlowColor)
        .Field("KnowledgeIcon", &C::KnowledgeIcon)
        .Field("KnowledgeGlowColor", &C::KnowledgeGlowColor)
        .Field("ControlIcon", &C::ControlIcon)
        .Field("ControlGlowColor", &C::ControlGlowColor)
        .Field("HPAmount", &C::HPAmount)
        .Field("StrAmount", &C::StrAmount)
        .Field("DefAmount", &C::DefAmount)
        .Field("CriticalRateAmount", &C::CriticalRateAmount)
        .Field("CriticalDamageAmount", &C::CriticalDamageAmount)
        .Field("LifeAmount", &C::LifeAmount)
        .Field("CourageAmount", &C::CourageAmount)
        .Field("EnduranceAmount", &C::EnduranceAmount)
        .Field("KnowledgeAmount", &C::KnowledgeAmount)
        .Field("ControlAmount", &C::ControlAmount)
        .Field("NormalColor", &C::NormalColor)
        .Field("HigherColor", &C::HigherColor)
        .Field("LowerColor", &C::LowerColor)
        .Field("StatusInfoTab", &C::StatusInfoTab)
        .Field("AffinityInfoTab", &C::AffinityInfoTab)
        .Field("PassiveInfoTab", &C::PassiveInfoTab)
        .Field("SelectedItemHolder", &C::SelectedItemHolder)
        .Field("NormalHolderColor", &C::NormalHolderColor)
        .Field("SelectedIcon", &C::SelectedIcon)
        .Field("SelectedNameText", &C::SelectedNameText)
        .Field("SlotInfoTextList", &C::SlotInfoTextList)
        .Field("SlotAmountInfoList", &C::SlotAmountInfoList)
        .Field("FamiliarInfoText", &C::FamiliarInfoText)
        .Method("SetStatusUI", &C::SetStatusUI)
        .Method("SelectTab", &C::SelectTab);
}

ENG_REGISTER(CharacterEquipmentUI, eng::Behaviour)

}  // namespace game
