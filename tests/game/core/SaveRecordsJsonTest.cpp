/*
 * Pins the JSON form of the small save records: key names, key order, number formats and the
 * handling of incomplete or wrong input. Dump turns a record into text, Parse reads text into a
 * freshly defaulted record, and the round trips chain the two. Reading is lenient per key, so a
 * bad or absent value leaves its field at the default while its neighbours are still read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/CollectibleItem.h"
#include "game/core/ItemPack.h"
#include "game/core/ItemSlot.h"
#include "game/core/QuestProgress.h"
#include "game/core/StageProgress.h"
#include "game/core/StatusEffectInEquipment.h"
#include "game/core/WeaponStatus.h"
#include "game/core/int2.h"

using namespace game;
using ojson = nlohmann::ordered_json;

namespace {

// ordered_json keeps keys in insertion order; the plain json type sorts them by name, which would
// hide the order being tested.
template <class T>
std::string Dump(const T& v) {
    ojson j = v;
    return j.dump();
}

template <class T>
T Parse(const std::string& text) {
    // Defaults first, then get_to fills the same object, so a key the text lacks keeps its
    // default. Text that is not JSON makes parse throw and fails the test.
    T v{};
    nlohmann::json::parse(text).get_to(v);
    return v;
}

TEST(SaveRecords, NewSlotIsUnnumberedAndEmpty) {
    ItemSlot slot;
    EXPECT_EQ(slot.SlotId, -1);
    EXPECT_FALSE(slot.ItemInSlot.has_value());
}

TEST(SaveRecords, WritesKeysInDeclarationOrder) {
    ItemSlot slot;
    slot.SlotId = 3;
    slot.ItemInSlot = CollectibleItem{101, CollectibleType::Rune, 2, 7};
    // Enums are written as integers: CollectibleType::Rune appears as 1.
    EXPECT_EQ(Dump(slot), R"({"SlotId":3,"ItemInSlot":{"UniqueId":101,"ItemType":1,"Level":2,"Id":7}})");
    EXPECT_EQ(Dump(ItemSlot{}), R"({"SlotId":-1,"ItemInSlot":null})");
    EXPECT_EQ(Dump(ItemPack{1, 2, 3, 4}), R"({"UniqueId":1,"Level":2,"Id":3,"Amount":4})");
    EXPECT_EQ(Dump(StageProgress{1, 2, 3, 4}), R"({"CodeId":1,"ZoneId":2,"StageId":3,"StageScore":4})");
    EXPECT_EQ(Dump(QuestProgress{}),
              R"({"QuestId":null,"Status":0,"CurrentAmount":0,"RequirementAmount":0,"HasClaimReward":false})");
    EXPECT_EQ(Dump(StatusEffectInEquipment{StatusEffectType::Burn, true, 30}),
              R"({"StatusType":13,"ApplyOnHit":true,"Chance":30})");
    EXPECT_EQ(Dump(int2{-1, 9}), R"({"From":-1,"To":9})");
    EXPECT_EQ(Dump(WeaponStatus{}),
              R"({"Speed":0.0,"Strength":0,"Defense":0,"MaxHealth":0,"MaxEnergy":0,"CriticalRate":0,)"
              R"("CriticalMultiplier":0,"StatusChanceMultiplier":0,"UltimateBonusValue":0.0,)"
              R"("DashChargeBonusValue":0.0,"LifeAff":0,"KnowledgeAff":0,"CourageAff":0,"EnduranceAff":0,"ControlAff":0})");
}

// Widened to double, 0.1f would print as 0.10000000149011612, and the search for 0.1 followed by a
// comma would fail. Reading the short form back must give the same float.
TEST(SaveRecords, FloatsAreWrittenInSinglePrecision) {
    WeaponStatus w;
    w.Speed = 0.1f;
    w.UltimateBonusValue = 1.5f;
    w.DashChargeBonusValue = 0.3f;
    const std::string text = Dump(w);
    EXPECT_NE(text.find(R"("Speed":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("UltimateBonusValue":1.5,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("DashChargeBonusValue":0.3,)"), std::string::npos) << text;
    EXPECT_EQ(Parse<WeaponStatus>(text), w);
}

TEST(SaveRecords, RoundTripEveryField) {
    // The values differ from field to field, so a field read from another's key breaks equality.
    WeaponStatus w{2.25f, 1, 2, 3, 4, 5, 6, 7, 0.75f, 0.125f, 8, 9, 10, 11, 12};
    EXPECT_EQ(Parse<WeaponStatus>(Dump(w)), w);

    QuestProgress q;
    q.QuestId = "Q-7";
    q.Status = QuestStatus::Completed;
    // More collected than required: the pair passes through unclamped.
    q.CurrentAmount = 4;
    q.RequirementAmount = 3;
    q.HasClaimReward = true;
    EXPECT_EQ(Parse<QuestProgress>(Dump(q)), q);

    EXPECT_EQ(Parse<ItemPack>(Dump(ItemPack{5, 6, 7, 8})), (ItemPack{5, 6, 7, 8}));
    EXPECT_EQ(Parse<StageProgress>(Dump(StageProgress{1, 3, 5, -1})), (StageProgress{1, 3, 5, -1}));
    EXPECT_EQ(Parse<int2>(Dump(int2{4, 6})), (int2{4, 6}));
}

TEST(SaveRecords, QuestIdNullAndEmptyStayApart) {
    EXPECT_FALSE(Parse<QuestProgress>(R"({"QuestId":null})").QuestId.has_value());
    const QuestProgress empty = Parse<QuestProgress>(R"({"QuestId":""})");
    ASSERT_TRUE(empty.QuestId.has_value());
    EXPECT_EQ(*empty.QuestId, "");
    QuestProgress q;
    q.QuestId = "";
    EXPECT_NE(Dump(q).find(R"("QuestId":"")"), std::string::npos);
}

// A number without an enum name, such as 42, must come back as 42 and not as a default.
TEST(SaveRecords, EnumIntegersOutsideTheListSurvive) {
    ItemSlot slot;
    slot.ItemInSlot = CollectibleItem{1, static_cast<CollectibleType>(42), 0, 0};
    const std::string slotText = Dump(slot);
    EXPECT_NE(slotText.find(R"("ItemType":42)"), std::string::npos);
    EXPECT_EQ(static_cast<int>(Parse<ItemSlot>(slotText).ItemInSlot->ItemType), 42);

    EXPECT_EQ(static_cast<int>(Parse<QuestProgress>(R"({"Status":-3})").Status), -3);
    EXPECT_EQ(static_cast<int>(Parse<StatusEffectInEquipment>(R"({"StatusType":99})").StatusType), 99);
}

TEST(SaveRecords, MissingAndUnknownKeysKeepDefaults) {
    // One known key is enough for ItemInSlot to hold a value: Level becomes 3 and the other fields
    // keep their defaults.
    const ItemSlot slot = Parse<ItemSlot>(R"({"Extra":[1,2],"ItemInSlot":{"Level":3,"Other":{}}})");
    EXPECT_EQ(slot.SlotId, -1);
    ASSERT_TRUE(slot.ItemInSlot.has_value());
    EXPECT_EQ(*slot.ItemInSlot, (CollectibleItem{0, CollectibleType::Familiar, 3, 0}));
}

// Values are not coerced: 2.5 is not cut to 2, and the number 1 is not true. RequirementAmount
// follows three bad values and is still read as 9. Likewise 3000000000, above the int limit of
// 2147483647, gives 0 and not a wrapped number.
TEST(SaveRecords, MistypedValueKeepsDefaultOfThatKeyOnly) {
    const QuestProgress q =
        Parse<QuestProgress>(R"({"QuestId":5,"Status":"x","CurrentAmount":2.5,"RequirementAmount":9,"HasClaimReward":1})");
    EXPECT_FALSE(q.QuestId.has_value());
    EXPECT_EQ(q.Status, QuestStatus::NotAvailable);
    EXPECT_EQ(q.CurrentAmount, 0);
    EXPECT_EQ(q.RequirementAmount, 9);
    EXPECT_FALSE(q.HasClaimReward);

    // Out of int range is as wrong as a string.
    EXPECT_EQ(Parse<ItemPack>(R"({"UniqueId":3000000000,"Amount":-3000000000,"Level":2})"), (ItemPack{0, 2, 0, 0}));
    // An int is a fine float.
    EXPECT_EQ(Parse<WeaponStatus>(R"({"Speed":3})").Speed, 3.0f);
    // A record given as a non-object keeps its default.
    EXPECT_FALSE(Parse<ItemSlot>(R"({"ItemInSlot":7})").ItemInSlot.has_value());
}

TEST(SaveRecords, ItemPackComparesAllFields) {
    EXPECT_EQ((ItemPack{1, 2, 3, 4}), (ItemPack{1, 2, 3, 4}));
    // The last field alone, then the first alone, must break equality.
    EXPECT_NE((ItemPack{1, 2, 3, 4}), (ItemPack{1, 2, 3, 5}));
    EXPECT_NE((ItemPack{1, 2, 3, 4}), (ItemPack{0, 2, 3, 4}));
}

}  // namespace
