/*
 * Drives an equipment component and its stats panel through their public calls and checks the
 * totals, label texts, colours, icons and glows that result. Runes go into numbered slots with
 * Equip and Unequip, which change running totals and raise OnValueChange; an enabled panel follows
 * that event and shows base stats at the knight's rank plus armor plus equipment. The fixture
 * builds both components on inactive objects, fills their fields and then activates them, so rank
 * points and armor values are set before the Make calls. Icon updates can also be delayed, and
 * RunFor moves time on to let them land.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CharacterData.h"
#include "game/progression/CharacterEquipment.h"
#include "game/progression/CharacterEquipmentUI.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Image;
using eng::Text;
using game::Affinity;
using game::CharacterEquipment;
using game::CharacterEquipmentUI;
using game::CollectibleType;
using game::Rune;
using game::StatusEffectInEquipment;
using game::StatusEffectType;

// Base stats that show the rank they were asked for.
class FakeKnightData : public game::CharacterData {
public:
    // The bases differ from stat to stat, so a value shown under the wrong label fails a
    // comparison. Rank 4, for example, gives 1004, 104, 204, 14 and 154.
    int CalculateHP(int level) const override { return 1000 + level; }
    int CalculateStrength(int level) const override { return 100 + level; }
    int CalculateDefense(int level) const override { return 200 + level; }
    int CalculateCriticalRate(int level) const override { return 10 + level; }
    int CalculateCriticalMultiplier(int level) const override { return 150 + level; }
};

// Colours for a value that stays the same, rises or falls. They differ from one another, so a
// colour comparison tells which of the three cases the panel chose.
const Color kNormal(1, 1, 1, 1);
const Color kHigher(0, 1, 0, 1);
const Color kLower(1, 0, 0, 1);

class CharacterEquipmentTest : public game::testing::ProgressionFixture {
protected:
    // The object stays inactive until BaseStatusData is set, so whatever runs on activation finds
    // the base stats. The component keeps a pointer to the fixture's knight and does not own it.
    CharacterEquipment* MakeEquipment() {
        GameObject* go = MakeObject("Equipment");
        go->SetActive(false);
        auto* e = go->AddComponent<CharacterEquipment>();
        e->BaseStatusData = &knight;
        go->SetActive(true);
        return e;
    }

    Text* Label(const std::string& name) { return MakeObject(name)->AddComponent<Text>(); }
    // With a parent, the image hangs under that object's transform, which is how the frame, icon
    // and glow of one rune slot share a holder.
    Image* Picture(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = MakeObject(name);
        if (parent) go->transform().SetParent(&parent->transform());
        return go->AddComponent<Image>();
    }

    // Wires a complete panel, again while inactive, because the panel takes its rank from
    // Equipment when it is enabled. The number of rune slots fixes the valid indices: the default
    // of 3 allows 0 to 2.
    CharacterEquipmentUI* MakePanel(CharacterEquipment* e, int runeSlots = 3) {
        GameObject* go = MakeObject("Stats Panel");
        go->SetActive(false);
        auto* p = go->AddComponent<CharacterEquipmentUI>();
        p->Equipment = e;
        p->HPAmount = Label("HP");
        p->StrAmount = Label("Str");
        p->DefAmount = Label("Def");
        p->CriticalRateAmount = Label("CR");
        p->CriticalDamageAmount = Label("CD");
        p->LifeAmount = Label("Life");
        p->CourageAmount = Label("Courage");
        p->EnduranceAmount = Label("Endurance");
        p->KnowledgeAmount = Label("Knowledge");
        p->ControlAmount = Label("Control");
        p->NormalColor = kNormal;
        p->HigherColor = kHigher;
        p->LowerColor = kLower;
        for (int i = 0; i < runeSlots; ++i) {
            GameObject* holder = MakeObject("Rune Slot " + std::to_string(i));
            // Holders stand 2 units apart along x, so a marker's position tells which slot it is
            // on: slot 1 is at (2, 1, 0).
            holder->transform().SetPosition(eng::Vector3(static_cast<float>(i) * 2.0f, 1, 0));
            // The three lists grow together, so one index finds the frame, icon and glow of the
            // same slot.
            p->EquippedRuneHolderList.emplace_back(Picture("Frame", holder));
            p->EquippedRuneIconList.emplace_back(Picture("Icon", holder));
            p->EquippedRuneGlowList.emplace_back(Picture("Glow", holder));
        }
        p->SelectedRuneGlow = Picture("Selected Rune Glow");
        p->SelectedFamiliarGlow = Picture("Selected Familiar Glow");
        p->EquippedFamiliarIcon = Picture("Familiar Icon");
        p->FamiliarHolder = Picture("Familiar Frame");
        p->LifeIcon = lifeIcon.get();
        // The glow colours differ per affinity, so a test can tell from the glow alone which
        // affinity was applied last.
        p->LifeGlowColor = Color(0, 1, 0, 1);
        p->KnowledgeIcon = knowledgeIcon.get();
        p->KnowledgeGlowColor = Color(0, 0, 1, 1);
        p->CourageIcon = courageIcon.get();
        p->CourageGlowColor = Color(1, 0, 0, 1);
        p->SelectedItemHolder = Picture("Selected Holder");
        p->SelectedIcon = Picture("Selected Icon");
        p->SelectedNameText = Label("Selected Name");
        p->FamiliarInfoText = Label("Familiar Info");
        p->StatusInfoTab = MakeObject("Status Tab");
        p->AffinityInfoTab = MakeObject("Affinity Tab");
        p->PassiveInfoTab = MakeObject("Passive Tab");
        go->SetActive(true);
        return p;
    }

    // Reads the label texts in a fixed order: the five stats, then Life, Courage, Endurance,
    // Knowledge, Control. Rune lists its affinities in another order (Life, Knowledge, Courage,
    // Endurance, Control), so expected values have to be rearranged when taken from a rune.
    static std::vector<std::string> Shown(const CharacterEquipmentUI& p) {
        std::vector<std::string> v;
        for (const Text* t : {p.HPAmount.get(), p.StrAmount.get(), p.DefAmount.get(), p.CriticalRateAmount.get(),
                              p.CriticalDamageAmount.get(), p.LifeAmount.get(), p.CourageAmount.get(),
                              p.EnduranceAmount.get(), p.KnowledgeAmount.get(), p.ControlAmount.get()}) {
            v.push_back(t->text());
        }
        return v;
    }
    // Uses the same label order as Shown, so entry i of both results belongs to the same value.
    static std::vector<Color> Colours(const CharacterEquipmentUI& p) {
        std::vector<Color> v;
        for (const Text* t : {p.HPAmount.get(), p.StrAmount.get(), p.DefAmount.get(), p.CriticalRateAmount.get(),
                              p.CriticalDamageAmount.get(), p.LifeAmount.get(), p.CourageAmount.get(),
                              p.EnduranceAmount.get(), p.KnowledgeAmount.get(), p.ControlAmount.get()}) {
            v.push_back(t->color());
        }
        return v;
    }

    FakeKnightData knight;
    // The fixture owns the sprites and the panel receives plain pointers from get(), so tests can
    // compare addresses to see which icon is displayed.
    std::unique_ptr<eng::Sprite> lifeIcon = MakeSprite("Life");
    std::unique_ptr<eng::Sprite> knowledgeIcon = MakeSprite("Knowledge");
    std::unique_ptr<eng::Sprite> courageIcon = MakeSprite("Courage");
    std::unique_ptr<eng::Sprite> familiarIcon = MakeSprite("Familiar");
};

// Fields run max health, max energy, strength, defense, critical rate, critical multiplier, status
// chance, then Life, Knowledge, Courage, Endurance, Control. Of the ten values with a label, kNew
// is below kOld in health (60 against 140) and Endurance (0 against 4) and above it in the other
// eight.
const Rune kOld{140, 2, 8, 1, 3, 4, 5, 4, 0, 2, 4, 1};
const Rune kNew{60, 0, 13, 10, 5, 13, 0, 6, 3, 12, 0, 9};

TEST_F(CharacterEquipmentTest, EquippingIntoAnOccupiedSlotTakesTheOldRuneOffFirst) {
    CharacterEquipment* e = MakeEquipment();
    int changes = 0;
    e->OnValueChange.Add([&] { ++changes; });
    e->Equip(kOld, 2);
    // A rune of ones in another slot shows that a replacement subtracts the old rune instead of
    // clearing the totals. Max health goes 140, 141, then 1 after the implicit unequip, and 61
    // with the new rune.
    e->Equip(Rune{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0);
    EXPECT_EQ(changes, 2);
    e->Equip(kNew, 2);
    EXPECT_EQ(changes, 4);  // the implicit unequip and the equip
    // Slot 0's ones plus the new rune; nothing of the old one remains.
    EXPECT_EQ(e->MaxHealth, 61);
    EXPECT_EQ(e->MaxEnergy, 1);
    EXPECT_EQ(e->Strength, 14);
    EXPECT_EQ(e->Defense, 11);
    EXPECT_EQ(e->CriticalRate, 6);
    EXPECT_EQ(e->CriticalMultiplier, 14);
    EXPECT_EQ(e->StatusChanceMultiplier, 1);
    EXPECT_EQ(e->LifeAff, 7);
    EXPECT_EQ(e->KnowledgeAff, 4);
    EXPECT_EQ(e->CourageAff, 13);
    EXPECT_EQ(e->EnduranceAff, 1);
    EXPECT_EQ(e->ControlAff, 10);
    // Speed is not among a rune's twelve values, so equipping leaves it at zero.
    EXPECT_EQ(e->Speed, 0.0f);
    // The runes are kept by slot number, so the replacement takes over key 2 and the count stays
    // at two.
    ASSERT_EQ(e->slotData().size(), 2u);
    EXPECT_EQ(e->slotData().at(2), kNew);

    e->Unequip(1);  // empty: nothing, no event
    EXPECT_EQ(changes, 4);
    e->Unequip(2);
    e->Unequip(0);
    // Two filled slots were emptied, one event each: 4 + 2 = 6. Taking off every rune brings the
    // totals back to exactly zero.
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(e->MaxHealth, 0);
    EXPECT_EQ(e->ControlAff, 0);
    EXPECT_TRUE(e->slotData().empty());
}

TEST_F(CharacterEquipmentTest, EveryEnableStartsTheTotalsAfresh) {
    game::DataManager* data = Manager();
    AuthorRanks(*data);
    // Set before MakeEquipment, since the rank is expected to be there as soon as the component is
    // active.
    data->ActivePlayerData.RankPoint = 400;  // rank 3 on the tenths curve
    CharacterEquipment* e = MakeEquipment();
    EXPECT_EQ(e->KnightRank, 3);
    e->Equip(kOld, 0);
    // These three values are written directly, not through a rune, so unequipping could not undo
    // them; the next enable has to reset them itself.
    e->Speed = 1.5f;
    e->UltimateBonusSkillValue = 0.1f;
    e->DashChargeBonusValue = 0.2f;

    // Switching the same component off and on runs its enable step again without building a new
    // object.
    e->SetEnabled(false);
    e->SetEnabled(true);
    EXPECT_EQ(e->MaxHealth, 0);
    EXPECT_EQ(e->Speed, 0.0f);
    EXPECT_EQ(e->UltimateBonusSkillValue, 0.0f);
    EXPECT_EQ(e->DashChargeBonusValue, 0.0f);
    EXPECT_EQ(e->LifeAff, 0);
    EXPECT_EQ(e->EnduranceAff, 0);
    // The slots must be emptied along with the totals. Were slot 0 still occupied, equipping kOld
    // again would first subtract 140 from zero and then add it back, ending at 0 instead of 140.
    EXPECT_TRUE(e->slotData().empty());
    // The screen's replay lands on exactly one rune's values.
    e->Equip(kOld, 0);
    EXPECT_EQ(e->MaxHealth, 140);
    EXPECT_EQ(e->LifeAff, 4);
}

TEST_F(CharacterEquipmentTest, StatusEffectsAndResistancesActOnTheFirstMatchingEntry) {
    CharacterEquipment* e = MakeEquipment();
    // Equality covers all three fields, while update and remove search by type alone. That is why
    // two Poison entries with different chances can exist side by side.
    const StatusEffectInEquipment poison10{StatusEffectType::Poison, true, 10};
    const StatusEffectInEquipment poison20{StatusEffectType::Poison, true, 20};
    const StatusEffectInEquipment burn{StatusEffectType::Burn, false, 30};
    e->AddStatusEffect(poison10);
    e->AddStatusEffect(poison10);  // equal in all three fields: not added again
    e->AddStatusEffect(burn);
    e->AddStatusEffect(poison20);  // differs in its chance only: a second Poison entry
    EXPECT_EQ(e->StatusEffectList, (std::vector<StatusEffectInEquipment>{poison10, burn, poison20}));
    // Only the first Poison entry changes, from 10 to 50; the one at index 2 keeps its 20.
    e->UpdateStatusEffect(StatusEffectType::Poison, 50);
    EXPECT_EQ(e->StatusEffectList[0], (StatusEffectInEquipment{StatusEffectType::Poison, true, 50}));
    EXPECT_EQ(e->StatusEffectList[2], poison20);
    // Removal takes one entry, not every entry of the type: the updated Poison goes, and the later
    // one moves up behind Burn, keeping the order.
    e->RemoveStatusEffect(StatusEffectType::Poison);
    EXPECT_EQ(e->StatusEffectList, (std::vector<StatusEffectInEquipment>{burn, poison20}));
    e->UpdateStatusEffect(StatusEffectType::Blind, 50);  // none: nothing
    e->RemoveStatusEffect(StatusEffectType::Blind);
    EXPECT_EQ(e->StatusEffectList.size(), 2u);

    // A resistance is just a type, so a second Freeze is a duplicate whatever its source, and one
    // removal is enough to lose it.
    e->AddResistance(StatusEffectType::Freeze);
    e->AddResistance(StatusEffectType::Freeze);
    e->AddResistance(StatusEffectType::Burn);
    EXPECT_EQ(e->ResistanceList, (std::vector<StatusEffectType>{StatusEffectType::Freeze, StatusEffectType::Burn}));
    e->RemoveResistance(StatusEffectType::Freeze);
    // Slow was never added; removing it leaves the list as it is.
    e->RemoveResistance(StatusEffectType::Slow);
    EXPECT_EQ(e->ResistanceList, (std::vector<StatusEffectType>{StatusEffectType::Burn}));
}

TEST_F(CharacterEquipmentTest, StatsPanelShowsBaseAtRankPlusArmorPlusEquipment) {
    game::DataManager* data = Manager();
    AuthorRanks(*data);
    // A reference into the player data, so the assignments below reach the armor values the panel
    // reads.
    game::WeaponStatus& armor = data->ActivePlayerData.EquipmentStatus;
    armor.MaxHealth = 50;
    armor.Strength = 5;
    armor.Defense = 6;
    armor.CriticalRate = 2;
    armor.CriticalMultiplier = 20;
    CharacterEquipment* e = MakeEquipment();
    e->KnightRank = 4;  // the panel keeps the rank it finds when enabled
    CharacterEquipmentUI* p = MakePanel(e);
    // Changed after the panel was enabled, so it must not show. Health reads 1000 + 4 + 50 = 1054,
    // where rank 9 would give 1059.
    e->KnightRank = 9;
    EXPECT_EQ(Shown(*p), (std::vector<std::string>{"1054", "109", "210", "16", "174%", "0", "0", "0", "0", "0"}));

    e->Equip(kOld, 0);  // the panel follows OnValueChange
    // Life, Courage, Endurance, Knowledge, Control in label order.
    EXPECT_EQ(Shown(*p), (std::vector<std::string>{"1194", "117", "211", "19", "178%", "4", "2", "4", "0", "1"}));
    EXPECT_EQ(Colours(*p), std::vector<Color>(10, kNormal));

    // A disabled panel stops following the event, so its label keeps 1194 although the rune's 140
    // is gone from the equipment.
    p->SetEnabled(false);
    e->Unequip(0);
    EXPECT_EQ(p->HPAmount->text(), "1194");
}

TEST_F(CharacterEquipmentTest, PreviewColoursEachValueByItsChange) {
    CharacterEquipment* e = MakeEquipment();
    e->KnightRank = 1;
    CharacterEquipmentUI* p = MakePanel(e);
    e->Equip(kOld, 0);
    // The candidate comes first and the rune it would replace second; swapping them would reverse
    // the sign of each change. Nothing is equipped by this call.
    p->PreviewChange(kNew, kOld);
    // current: 1141, 109, 202, 14, 155 and 4, 2, 4, 0, 1; new = current - old + candidate.
    EXPECT_EQ(Shown(*p), (std::vector<std::string>{"1061", "114", "211", "16", "164%", "6", "12", "0", "3", "9"}));
    // Health and Endurance, the first and eighth labels, are the two that fall.
    EXPECT_EQ(Colours(*p), (std::vector<Color>{kLower, kHigher, kHigher, kHigher, kHigher, kHigher, kHigher, kLower,
                                               kHigher, kHigher}));
    // The same rune on both sides cancels out, which also shows that colours from the previous
    // preview do not linger.
    p->PreviewChange(kOld, kOld);
    EXPECT_EQ(Colours(*p), std::vector<Color>(10, kNormal));
    EXPECT_EQ(p->HPAmount->text(), "1141");
    // A rune slot without a rune previews against zeros.
    p->PreviewChange(Rune{}, kOld);
    EXPECT_EQ(p->HPAmount->color(), kLower);
    EXPECT_EQ(p->HPAmount->text(), "1001");
}

TEST_F(CharacterEquipmentTest, TabsShowOnePageOrNone) {
    CharacterEquipmentUI* p = MakePanel(MakeEquipment());
    struct Case {
        std::string tab;
        bool status, affinity;
    };
    // An unknown name falls back to the status page. "Passive" comes last, while the status page
    // is still open, so it has to close that page; the passive object itself stays active for
    // every choice.
    for (const Case& c : std::vector<Case>{
             {"Affinity", false, true}, {"Status", true, false}, {"Other", true, false}, {"Passive", false, false}}) {
        SCOPED_TRACE(c.tab);
        p->SelectTab(c.tab);
        EXPECT_EQ(p->StatusInfoTab->activeSelf(), c.status);
        EXPECT_EQ(p->AffinityInfoTab->activeSelf(), c.affinity);
        EXPECT_TRUE(p->PassiveInfoTab->activeSelf());
    }
}

TEST_F(CharacterEquipmentTest, SelectedRuneRowsListPositiveValuesUpToTheShorterRowList) {
    CharacterEquipmentUI* p = MakePanel(MakeEquipment());
    // Four name rows against three value rows: the shorter list limits how many entries can be
    // shown.
    for (int i = 0; i < 4; ++i) p->SlotInfoTextList.emplace_back(Label("Row Name"));
    for (int i = 0; i < 3; ++i) p->SlotAmountInfoList.emplace_back(Label("Row Value"));
    const Color slotColour(0.5f, 0.2f, 0.9f, 1);
    // Energy 7 and status chance 9 are positive but have no row, critical rate -2 is negative, and
    // the zeros are skipped. Four candidates remain for three complete rows.
    p->UpdateSelectedRuneUI(Rune{0, 7, 8, 0, -2, 0, 9, 0, 2, 5, 0, 1}, "Courage Rune", 3, slotColour);
    EXPECT_EQ(p->SelectedNameText->text(), "Courage Rune (Lv. 3)");
    EXPECT_EQ(p->SelectedNameText->color(), slotColour);
    EXPECT_EQ(p->SelectedItemHolder->color(), slotColour);
    EXPECT_FALSE(p->FamiliarInfoText->enabled());
    // Strength, Courage, Knowledge, Control are the positive rows (energy and status
    // chance are never listed); three value rows take the first three.
    EXPECT_EQ(p->SlotInfoTextList[0]->text(), "Strength");
    EXPECT_EQ(p->SlotAmountInfoList[0]->text(), "8");
    EXPECT_EQ(p->SlotInfoTextList[1]->text(), "Courage");
    EXPECT_EQ(p->SlotAmountInfoList[1]->text(), "5");
    EXPECT_EQ(p->SlotInfoTextList[2]->text(), "Knowledge");
    EXPECT_EQ(p->SlotAmountInfoList[2]->text(), "2");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(p->SlotInfoTextList[i]->enabled());
    // The fourth name row has no value row beside it, so it is switched off and Control 1 is not
    // shown.
    EXPECT_FALSE(p->SlotInfoTextList[3]->enabled());

    // With no positive value, the rows filled by the previous rune must all be switched off.
    p->UpdateSelectedRuneUI(Rune{}, "Empty Rune", 1, slotColour);
    for (const auto& row : p->SlotInfoTextList) EXPECT_FALSE(row->enabled());
    for (const auto& row : p->SlotAmountInfoList) EXPECT_FALSE(row->enabled());

    // The info text, hidden while a rune is selected, returns here to carry the empty message; a
    // familiar's description later uses the same text.
    p->ResetSelectedUI();
    EXPECT_EQ(p->FamiliarInfoText->text(), "Nothing Equipped");
    EXPECT_TRUE(p->FamiliarInfoText->enabled());
    EXPECT_EQ(p->SelectedNameText->text(), "");
    EXPECT_FALSE(p->SelectedIcon->enabled());
    p->UpdateSelectedFamiliarUI("Radoro Vud Flare", 2, "Breathes fire.", slotColour);
    EXPECT_EQ(p->SelectedNameText->text(), "Radoro Vud Flare (Lv. 2)");
    EXPECT_EQ(p->FamiliarInfoText->text(), "Breathes fire.");
}

TEST_F(CharacterEquipmentTest, DelayedIconUpdatesArePerSlot) {
    CharacterEquipmentUI* p = MakePanel(MakeEquipment());
    // Slot 2 is selected from the start so that the rune landing there later can be checked for
    // keeping its own glow off.
    p->SelectSlot(2, CollectibleType::Rune);
    bool otherTweenRan = false;
    // This tween targets the panel's own object. Replacing a slot's waiting update must therefore
    // not cancel everything with that target.
    eng::tween::DelayedCall(0.3f, [&] { otherTweenRan = true; }).SetTarget(&p->gameObject());

    p->UpdateRuneIcon(0, Affinity::Life, 0.2f);
    p->UpdateRuneIcon(1, Affinity::Courage, 0.2f);
    p->UpdateRuneIcon(0, Affinity::Knowledge, 0.2f);  // replaces slot 0's waiting update only
    p->UpdateFamiliarIcon(familiarIcon.get(), 0.2f);
    p->UpdateRuneIcon(-1, Affinity::Life, 0.2f);  // outside the slots: ignored
    // Index 3 is one past the last slot, and the zero delay leaves no wait in which the bad index
    // could go unnoticed.
    p->UpdateRuneIcon(3, Affinity::Life, 0.0f);
    p->RemoveRuneIcon(7);
    // Before the delay has passed, slot 0 may be disabled or have no sprite, but it must not show
    // an icon.
    EXPECT_FALSE(p->EquippedRuneIconList[0]->enabled() && p->EquippedRuneIconList[0]->sprite());
    // Long enough for the 0.2 second updates, too short for the 0.3 second tween.
    RunFor(0.25f);
    EXPECT_EQ(p->EquippedRuneIconList[0]->sprite().get(), knowledgeIcon.get());
    EXPECT_EQ(p->EquippedRuneGlowList[0]->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(p->EquippedRuneIconList[1]->sprite().get(), courageIcon.get());
    EXPECT_TRUE(p->EquippedRuneGlowList[1]->enabled());
    EXPECT_EQ(p->EquippedFamiliarIcon->sprite().get(), familiarIcon.get());
    // Slot 0's replacement was asked for last, so it landed after slot 1's.
    EXPECT_EQ(p->equippedSlotList(), (std::vector<int>{1, 0}));
    // Now 0.35 seconds have passed, so the unrelated tween has run despite the replaced icon
    // update.
    RunFor(0.1f);
    EXPECT_TRUE(otherTweenRan);

    // Removing a slot drops its waiting update; the other slot's still lands.
    p->UpdateRuneIcon(1, Affinity::Life, 0.2f);
    p->UpdateRuneIcon(2, Affinity::Courage, 0.2f);
    p->UpdateFamiliarIcon(familiarIcon.get(), 0.2f);
    p->RemoveRuneIcon(1);
    p->RemoveFamiliarIcon();
    RunFor(0.25f);
    EXPECT_FALSE(p->EquippedRuneIconList[1]->enabled());
    EXPECT_EQ(p->EquippedRuneIconList[1]->sprite().get(), nullptr);
    EXPECT_FALSE(p->EquippedFamiliarIcon->enabled());
    EXPECT_FALSE(p->FamiliarHolder->enabled());
    EXPECT_EQ(p->EquippedRuneIconList[2]->sprite().get(), courageIcon.get());
    EXPECT_FALSE(p->EquippedRuneGlowList[2]->enabled());  // the selected slot shows no glow of its own
    // Removing slot 1 turns {1, 0} into {0}; slot 2 is then appended when its update lands.
    EXPECT_EQ(p->equippedSlotList(), (std::vector<int>{0, 2}));
}

TEST_F(CharacterEquipmentTest, SelectingASlotMovesTheMarkerAndRestoresTheLastSlotsGlow) {
    CharacterEquipmentUI* p = MakePanel(MakeEquipment());
    p->UpdateRuneIcon(0, Affinity::Life, 0.0f);
    p->UpdateRuneIcon(1, Affinity::Life, 0.0f);
    // The shared marker stands in for the slot's own glow, so that glow goes off while the slot is
    // selected.
    p->SelectSlot(1, CollectibleType::Rune);
    EXPECT_FALSE(p->EquippedRuneGlowList[1]->enabled());
    EXPECT_TRUE(p->SelectedRuneGlow->enabled());
    EXPECT_FALSE(p->SelectedFamiliarGlow->enabled());
    EXPECT_EQ(p->SelectedRuneGlow->transform().position(), eng::Vector3(2, 1, 0));
    // Moving to the familiar gives slot 1 its glow back, since it still holds a rune.
    p->SelectSlot(-1, CollectibleType::Familiar);
    EXPECT_TRUE(p->EquippedRuneGlowList[1]->enabled());
    EXPECT_FALSE(p->SelectedRuneGlow->enabled());
    EXPECT_TRUE(p->SelectedFamiliarGlow->enabled());
    EXPECT_EQ(p->ShowType, CollectibleType::Familiar);
    p->SelectSlot(9, CollectibleType::Rune);  // outside the slots: nothing indexed
    // The number is stored even though no slot matches it, so code that indexes with the selected
    // slot has to check the range first.
    EXPECT_EQ(p->selectedRuneSlot(), 9);
}

}  // namespace
