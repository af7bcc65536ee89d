/*
 * Checks how the inventory screen turns a rune item into stats along two routes: by formula from a
 * table of rune lookups, and by reading entries of a JSON document from an asset bundle. The first
 * goes from item id to list index to a computed Rune; the second goes from type, name, level and
 * variant to a JSON entry and then to a Rune. Both need a manager whose table and bundle name are
 * set before its object is switched on. Warnings in the shared log are part of what is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/progression/InventoryManager.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace {

using eng::LogLevel;
using game::Affinity;
using game::CollectibleItem;
using game::CollectibleType;
using game::InventoryManager;
using game::Rune;
using game::RuneItemLookup;

class InventoryManagerTest : public game::testing::ProgressionFixture {
protected:
    // The five numbers after the affinity are the Life, Knowledge, Courage, Endurance and Control
    // bases, as the worked cases below show. lifeCopy repeats id 20001 with another affinity and
    // all nines, so an answer taken from it cannot pass for one taken from life.
    InventoryManagerTest() {
        life = MakeRuneLookup(20001, Affinity::Life, 3, 0, 1, 2, 0);
        courage = MakeRuneLookup(20003, Affinity::Courage, 2, 0, 4, 0, 1);
        control = MakeRuneLookup(20005, Affinity::Control, 0, 2, 1, 0, 3);
        lifeCopy = MakeRuneLookup(20001, Affinity::Control, 9, 9, 9, 9, 9);
    }

    // Sets the component up while its object is inactive, so that the table and bundle name are
    // there when SetActive(true) starts it. A test expects the duplicate id warning straight after
    // this returns. The fixture's pointers keep ownership of the lookups, and a null entry keeps
    // its place in the list.
    InventoryManager* Place(std::vector<RuneItemLookup*> table, const std::string& bundle = "item_lookup") {
        eng::GameObject* go = MakeObject("Inventory");
        go->SetActive(false);
        InventoryManager* m = go->AddComponent<InventoryManager>();
        for (RuneItemLookup* r : table) m->RuneItemsLookup.emplace_back(r);
        m->ItemDatabaseAssetBundleName = bundle;
        go->SetActive(true);
        return m;
    }

    static CollectibleItem Item(int id, CollectibleType kind, int level, int variant) {
        return CollectibleItem{id, kind, level, variant};
    }

    std::unique_ptr<RuneItemLookup> life, courage, control, lifeCopy;
};

TEST_F(InventoryManagerTest, RuneLookupIndexFollowsTheListAndKeepsTheFirstOfARepeatedId) {
    // Positions in this list are the expected answers: life 0, the null 1, courage 2, lifeCopy 3,
    // control 4. The null has to be stepped over without closing the gap, or courage would answer
    // 1 and control 3.
    InventoryManager* m = Place({life.get(), nullptr, courage.get(), lifeCopy.get(), control.get()});
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Duplicate rune id 20001 in RuneItemsLookup of 'Inventory' ('Rune 20001'); the first "
                             "entry is kept"));
    EXPECT_EQ(m->GetRuneLookupIndex(Item(20001, CollectibleType::Rune, 1, 0)), 0);
    EXPECT_EQ(m->GetRuneLookupIndex(Item(20003, CollectibleType::Rune, 1, 0)), 2);
    EXPECT_EQ(m->GetRuneLookupIndex(Item(20005, CollectibleType::Rune, 1, 0)), 4);
    EXPECT_EQ(m->GetRuneLookupIndex(Item(30001, CollectibleType::Familiar, 1, 0)), -1);
    // The first Life rune answers, not the copy with all-9 affinities.
    EXPECT_EQ(m->GetRuneInformation(Item(20001, CollectibleType::Rune, 2, 1)).LifeAff, 4);
}

// expected is filled by position in Rune's member order: Health first, Strength third, Defense
// fourth, the two critical values fifth and sixth, StatusChanceMultiplier seventh, then the five
// affinities from Life to Control.
struct RuneCase {
    std::string what;
    CollectibleItem item;
    Rune expected;
};

// The two Courage rows separate rounding to even from rounding halves up: 0.5 must give 0 at level
// 1, where rounding up would make the critical multiplier 6 instead of 5, while 1.5 gives 2 either
// way. The last two rows expect an empty Rune, for an id missing from the table and for an item
// that is not a rune.
TEST_F(InventoryManagerTest, RuneInformationByAffinityLevelAndVariant) {
    InventoryManager* m = Place({life.get(), courage.get(), control.get()});
    // Worked by hand from the rune formulas; halves go to the even neighbour, the
    // halves and thirds under a floor are taken in float.
    const std::vector<RuneCase> cases = {
        // Health (10v + 60)L = 140; Strength floor(0.5*2*2) + 6 = 8; Life 2(3 - floor(1)) = 4;
        // Courage 2(1 + floor(2/3)) = 2; Endurance 2(2 - 0) = 4.
        {"Life L2 v1", Item(20001, CollectibleType::Rune, 2, 1), {140, 0, 8, 0, 0, 0, 0, 4, 0, 2, 4, 0}},
        // Strength floor(4.5) + 9 = 13; Life 3(3 - floor(1.5)) = 6; Courage 3(1 + floor(1)) = 6;
        // Endurance 3(2 - 1) = 3.
        {"Life L3 v0", Item(20001, CollectibleType::Rune, 3, 0), {180, 0, 13, 0, 0, 0, 0, 6, 0, 6, 3, 0}},
        // Strength floor(1.5) + 3 = 4; Critical multiplier 3 + 0 + round(0.5) = 0 + 2 = 5;
        // Life 1(2 - 1) = 1; Courage 1(4 - floor(0.5)) = 4; Control 1(1 + floor(1/3)) = 1.
        {"Courage L1 v0", Item(20003, CollectibleType::Rune, 1, 0), {0, 0, 4, 0, 0, 5, 0, 1, 0, 4, 0, 1}},
        // Strength floor(4.5) + 9 = 13; critical multiplier 9 + 0 + round(1.5) = 2, + 2 = 13;
        // Life 3(2 - 1) = 3; Courage 3(4 - 0) = 12; Control 3(1 + 0) = 3.
        {"Courage L3 v0", Item(20003, CollectibleType::Rune, 3, 0), {0, 0, 13, 0, 0, 13, 0, 3, 0, 12, 0, 3}},
        // Defense floor(0.5*3*1) + 9 = 10; Critical rate round((4.5 + 9) * 2 / 5 = 5.4) = 5;
        // Knowledge 3(2 - 1) = 3; Courage 3(1 + floor(1/3)) = 3; Control 3(3 - floor(0.5)) = 9.
        {"Control L3 v2", Item(20005, CollectibleType::Rune, 3, 2), {0, 0, 0, 10, 5, 0, 0, 0, 3, 3, 0, 9}},
        {"not in the table", Item(20009, CollectibleType::Rune, 3, 2), {}},
        {"a familiar", Item(30001, CollectibleType::Familiar, 5, 1), {}},
    };
    for (const RuneCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Rune r = m->GetRuneInformation(c.item);
        EXPECT_EQ(r, c.expected) << r.Health << " " << r.Strength << " " << r.Defense << " " << r.CriticalRate << " "
                                 << r.CriticalMultiplier << " " << r.LifeAff << " " << r.KnowledgeAff << " "
                                 << r.CourageAff << " " << r.EnduranceAff << " " << r.ControlAff;
        // The failure message above leaves this member out, so it gets a check of its own.
        EXPECT_EQ(r.StatusChanceMultiplier, 0);
    }
}

TEST_F(InventoryManagerTest, LookupQueryMatchesMemberKeysExactly) {
    eng::GameObject* idle = MakeObject("Never Opened");
    idle->SetActive(false);
    const InventoryManager* never = idle->AddComponent<InventoryManager>();
    EXPECT_EQ(never->GetItemInformation(CollectibleType::Rune, "Life Rune", 2, 1), nullptr);  // nothing loaded yet
    // Opening the screen loads the document.
    InventoryManager* m = Place({});
    m->ReadItemDatabaseDocument();
    // Stops here without a document, because GetItemInformation() would then answer null and the
    // misses at the end of the test would pass for the wrong reason.
    ASSERT_TRUE(m->itemDatabaseDocument().has_value());

    const nlohmann::json* entry = m->GetItemInformation(CollectibleType::Rune, "Life Rune", 2, 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->at("Health"), 140);
    // Dots, brackets and quotes in a name are part of the key, never path syntax.
    const nlohmann::json* dotted = m->GetItemInformation(CollectibleType::Rune, "Rune.Life", 1, 0);
    ASSERT_NE(dotted, nullptr);
    EXPECT_EQ(dotted->at("Health"), 11);
    const nlohmann::json* odd = m->GetItemInformation(CollectibleType::Rune, "Odd [Rune] 'x'", 1, 0);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->at("Health"), 12);

    // The first four queries here each change one part of the one that found 140: variant, level,
    // type, then letter case. A lookup that fell back to a near match would return an entry.
    EXPECT_EQ(m->GetItemInformation(CollectibleType::Rune, "Life Rune", 2, 0), nullptr);
    EXPECT_EQ(m->GetItemInformation(CollectibleType::Rune, "Life Rune", 1, 1), nullptr);
    EXPECT_EQ(m->GetItemInformation(CollectibleType::Familiar, "Life Rune", 2, 1), nullptr);
    EXPECT_EQ(m->GetItemInformation(CollectibleType::Rune, "life rune", 2, 1), nullptr);
    EXPECT_EQ(m->GetItemInformation(CollectibleType::Rune, "Not An Entry", 1, 0), nullptr);
    EXPECT_EQ(m->GetItemInformation(CollectibleType::KeyItem, "Life Rune", 2, 1), nullptr);
}

TEST_F(InventoryManagerTest, EntryToRuneReadsElevenMembersAndStartsFromZeros) {
    InventoryManager* m = Place({});
    m->ReadItemDatabaseDocument();
    const Rune first = m->LookupEntryToRune(m->GetItemInformation(CollectibleType::Rune, "Life Rune", 2, 1));
    // The document's StatusChanceMultiplier is not read.
    EXPECT_EQ(first, (Rune{140, 3, 8, 1, 2, 6, 0, 4, 5, 2, 4, 7}));
    // Checked before the familiar is read, since that read is expected to log a warning.
    EXPECT_TRUE(log.entries().empty());
    // A member that is not an integer reads as 0, and says so.
    const Rune familiar =
        m->LookupEntryToRune(m->GetItemInformation(CollectibleType::Familiar, "Radoro Vud Flare", 1, 0));
    EXPECT_EQ(familiar, (Rune{50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Item LookUp entry member 'Strength' is not an integer (\"ten\"); it "
                                                "counts as 0"));

    // Without an entry nothing of the last rune shows through.
    m->LookupEntryToRune(m->GetItemInformation(CollectibleType::Rune, "Life Rune", 2, 1));
    EXPECT_EQ(m->LookupEntryToRune(nullptr), Rune{});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Item not defined at Database"));
}

// A refused read leaves the document unset, so later queries answer null just as they do before
// anything is loaded.
TEST_F(InventoryManagerTest, ADocumentThatIsNotAnObjectIsRefused) {
    InventoryManager* m = Place({}, "item_lookup_broken");
    m->ReadItemDatabaseDocument();
    EXPECT_FALSE(m->itemDatabaseDocument().has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "\"Item LookUp\" in bundle 'item_lookup_broken' is not a JSON object; item lookups "
                             "answer nothing until it is fixed"));
    EXPECT_EQ(m->GetItemInformation(CollectibleType::Rune, "Life Rune", 2, 1), nullptr);
}

}  // namespace
