/*
 * Pins the JSON form of the player record, both the text written and how forgiving the reader is.
 * FullRecord() builds a record with varied values, ToJson() writes it, FromJson() reads it back,
 * and ExpectSameSavedContent() compares the two. The reader works key by key: a missing, unknown
 * or mistyped entry costs only itself, while text whose root is not a JSON object yields no record
 * at all. Key order, number format and enum integers are part of the format, so changing them
 * fails tests here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/PlayerData.h"

using namespace game;

namespace {

// Used twice in the fresh record, once for each status. Float fields print as 0.0 and integer
// fields as 0, so changing a field's type changes the text.
const std::string kDefaultWeaponStatus =
    R"({"Speed":0.0,"Strength":0,"Defense":0,"MaxHealth":0,"MaxEnergy":0,"CriticalRate":0,"CriticalMultiplier":0,)"
    R"("StatusChanceMultiplier":0,"UltimateBonusValue":0.0,"DashChargeBonusValue":0.0,"LifeAff":0,"KnowledgeAff":0,)"
    R"("CourageAff":0,"EnduranceAff":0,"ControlAff":0})";

// The inventory holds its slots through pointers. Comparing those lists directly would compare
// addresses, which differ between two records, so the slots are copied out by value. Entries must
// not be null.
std::vector<ItemSlot> SlotValues(const PlayerData& d) {
    std::vector<ItemSlot> slots;
    for (const auto& s : d.InventorySlotItemList) slots.push_back(*s);
    return slots;
}

// Everything that is saved, slot by value.
void ExpectSameSavedContent(const PlayerData& a, const PlayerData& b) {
    // Floats are compared exactly on purpose: the text written must read back as the same float.
    // The checks match the 29 saved keys, so a new saved field needs a line here or the tests
    // using this helper will not compare it. The last inventory index is left out because it is
    // not saved.
    EXPECT_EQ(a.PlayTime, b.PlayTime);
    EXPECT_EQ(a.StoryVersionCode, b.StoryVersionCode);
    EXPECT_EQ(a.StoryProgression, b.StoryProgression);
    EXPECT_EQ(a.KnightRank, b.KnightRank);
    EXPECT_EQ(a.RankPoint, b.RankPoint);
    EXPECT_EQ(SlotValues(a), SlotValues(b));
    EXPECT_EQ(a.ItemStockList, b.ItemStockList);
    EXPECT_EQ(a.MaxSlotAmount, b.MaxSlotAmount);
    EXPECT_EQ(a.MaterialAmount, b.MaterialAmount);
    EXPECT_EQ(a.MaterialRareAmount, b.MaterialRareAmount);
    EXPECT_EQ(a.MaterialSuperRareAmount, b.MaterialSuperRareAmount);
    EXPECT_EQ(a.FamiliarAmount, b.FamiliarAmount);
    EXPECT_EQ(a.RuneAmount, b.RuneAmount);
    EXPECT_EQ(a.ArmorLevel, b.ArmorLevel);
    EXPECT_EQ(a.ArmorExp, b.ArmorExp);
    EXPECT_EQ(a.EquipmentStatus, b.EquipmentStatus);
    EXPECT_EQ(a.RuneEquipStatus, b.RuneEquipStatus);
    EXPECT_EQ(a.StatusEffectList, b.StatusEffectList);
    EXPECT_EQ(a.ResistanceList, b.ResistanceList);
    EXPECT_EQ(a.EquipSlotKeyIdList, b.EquipSlotKeyIdList);
    EXPECT_EQ(a.EquipSlotValIdList, b.EquipSlotValIdList);
    EXPECT_EQ(a.EquippedFamiliarId, b.EquippedFamiliarId);
    EXPECT_EQ(a.Money, b.Money);
    EXPECT_EQ(a.QuestProgressList, b.QuestProgressList);
    EXPECT_EQ(a.StageProgressList, b.StageProgressList);
    EXPECT_EQ(a.MusicVolume, b.MusicVolume);
    EXPECT_EQ(a.SfxVolume, b.SfxVolume);
    EXPECT_EQ(a.TutorialIdList, b.TutorialIdList);
    EXPECT_EQ(a.UnlockedSlotList, b.UnlockedSlotList);
}

PlayerData FullRecord() {
    PlayerData d;
    d.PlayTime = 3723.7f;
    d.StoryVersionCode = 3;
    d.StoryProgression = 12;
    d.KnightRank = 4;
    d.RankPoint = 350;
    // The inventory assigns the slot ids. The second item ends up at list position 1 with SlotId
    // 2, so an id must not be used as a position.
    d.AddItemToInventory(CollectibleItem{101, CollectibleType::Rune, 2, 5}, CollectibleType::Rune);
    d.AddItemToInventory(CollectibleItem{201, CollectibleType::Familiar, 3, 1}, CollectibleType::Familiar);
    d.AddItemToInventory(CollectibleItem{301, CollectibleType::KeyItem, 1, 0}, CollectibleType::KeyItem);
    d.ItemStockList = {ItemPack{101, 2, 5, 3}, ItemPack{401, 1, 0, 0}};
    d.MaxSlotAmount = 40;
    d.MaterialAmount = 7;
    d.MaterialRareAmount = 8;
    d.MaterialSuperRareAmount = 9;
    d.ArmorLevel = 6;
    d.ArmorExp = 120;
    // The initializers are positional and depend on the member order of WeaponStatus. The two
    // statuses hold different numbers, so writing one under the other's key would show.
    d.EquipmentStatus = WeaponStatus{1.25f, 10, 11, 200, 50, 5, 150, 2, 0.5f, 0.2f, 1, 2, 3, 4, 5};
    d.RuneEquipStatus = WeaponStatus{0.1f, 1, 2, 3, 4, 5, 6, 7, 0.3f, 0.7f, 8, 9, 10, 11, 12};
    d.StatusEffectList = {{StatusEffectType::Poison, true, 20}, {StatusEffectType::Freeze, false, 5}};
    d.ResistanceList = {StatusEffectType::Blind, StatusEffectType::Burn};
    d.EquipSlotKeyIdList = {0, 1};
    d.EquipSlotValIdList = {1, 3};
    d.EquippedFamiliarId = 2;
    d.Money = 98765;
    d.AddNewQuestProgress("Defeat 10 Slimes", 10);
    // Progress of 4 out of 10 leaves the quest unfinished, which is written as Status 1.
    d.UpdateQuestProgress("Defeat 10 Slimes", 4);
    // QuestId stays unset here, which differs from an empty string: it is written as null.
    QuestProgress unnamed;
    unnamed.Status = QuestStatus::Completed;
    unnamed.HasClaimReward = true;
    d.QuestProgressList.push_back(unnamed);
    d.UpdateStageScore(1, 2, 5, 0);
    // Same zone and stage as the line before, but the last argument, the CodeId, differs. That
    // makes a second entry with score 3 instead of overwriting the 5.
    d.UpdateStageScore(1, 2, 3, 1);
    d.MusicVolume = 0.35f;
    d.SfxVolume = 0.8f;
    d.TutorialIdList = {1, 2, 5};
    d.UnlockedSlotList = {3};
    return d;
}

TEST(PlayerDataJson, FreshRecordTextIsExact) {
    // The whole text is compared, so spacing, key order and each default count. A changed default
    // in PlayerData has to be changed here too.
    const std::string expected =
        R"({"PlayTime":0.0,"StoryVersionCode":4,"StoryProgression":0,"KnightRank":1,"RankPoint":0,)"
        R"("InventorySlotItemList":[],"ItemStockList":[],"MaxSlotAmount":25,"MaterialAmount":0,)"
        R"("MaterialRareAmount":0,"MaterialSuperRareAmount":0,"FamiliarAmount":0,"RuneAmount":0,)"
        R"("ArmorLevel":1,"ArmorExp":0,"EquipmentStatus":)" +
        kDefaultWeaponStatus + R"(,"RuneEquipStatus":)" + kDefaultWeaponStatus +
        R"(,"StatusEffectList":[],"ResistanceList":[],"EquipSlotKeyIdList":[],"EquipSlotValIdList":[],)"
        R"("EquippedFamiliarId":-1,"Money":0,"QuestProgressList":[],"StageProgressList":[],"MusicVolume":1.0,)"
        R"("SfxVolume":1.0,"TutorialIdList":[],"UnlockedSlotList":[]})";
    EXPECT_EQ(PlayerData().ToJson(), expected);
}

TEST(PlayerDataJson, WritesTheTwentyNineKeysInOrder) {
    // The ordered variant is needed because plain nlohmann::json sorts its keys, which would hide
    // the order they were written in.
    const auto j = nlohmann::ordered_json::parse(FullRecord().ToJson());
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    const std::vector<std::string> expected = {
        "PlayTime", "StoryVersionCode", "StoryProgression", "KnightRank", "RankPoint", "InventorySlotItemList",
        "ItemStockList", "MaxSlotAmount", "MaterialAmount", "MaterialRareAmount", "MaterialSuperRareAmount",
        "FamiliarAmount", "RuneAmount", "ArmorLevel", "ArmorExp", "EquipmentStatus", "RuneEquipStatus",
        "StatusEffectList", "ResistanceList", "EquipSlotKeyIdList", "EquipSlotValIdList", "EquippedFamiliarId", "Money",
        "QuestProgressList", "StageProgressList", "MusicVolume", "SfxVolume", "TutorialIdList", "UnlockedSlotList"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(j["InventorySlotItemList"][1].dump(),
              R"({"SlotId":2,"ItemInSlot":{"UniqueId":201,"ItemType":0,"Level":3,"Id":1}})");
    EXPECT_EQ(j["QuestProgressList"][0].dump(),
              R"({"QuestId":"Defeat 10 Slimes","Status":1,"CurrentAmount":4,"RequirementAmount":10,"HasClaimReward":false})");
    EXPECT_EQ(j["QuestProgressList"][1]["QuestId"].dump(), "null");
    EXPECT_EQ(j["StageProgressList"][1].dump(), R"({"CodeId":1,"ZoneId":1,"StageId":2,"StageScore":3})");
    // Enums are stored as integers, here 12 for Freeze. Reordering or inserting enumerators would
    // change the meaning of existing saves.
    EXPECT_EQ(j["StatusEffectList"][1].dump(), R"({"StatusType":12,"ApplyOnHit":false,"Chance":5})");
    EXPECT_EQ(j["ResistanceList"].dump(), "[2,13]");
    // A float widened to double would print as 0.3499999940395355. The short form shows that the
    // writer uses the fewest digits that identify the float.
    EXPECT_EQ(j["MusicVolume"].dump(), "0.35");
    EXPECT_EQ(j["PlayTime"].dump(), "3723.7");
}

TEST(PlayerDataJson, RoundTripGivesTheSameRecordButTheLastIndex) {
    const PlayerData original = FullRecord();
    // Shows that the index is not zero beforehand; otherwise the 0 expected after reading would
    // prove nothing.
    ASSERT_EQ(original.LastInventoryIndex(), 2);
    const auto read = PlayerData::FromJson(original.ToJson());
    ASSERT_TRUE(read.has_value());
    ExpectSameSavedContent(*read, original);
    EXPECT_EQ(read->LastInventoryIndex(), 0);
    // Writing the record again gives the same text, so repeated loading and saving does not drift.
    EXPECT_EQ(read->ToJson(), original.ToJson());
}

TEST(PlayerDataJson, MissingKeysKeepDefaults) {
    const auto read = PlayerData::FromJson(R"({"Money":5})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->StoryVersionCode, 4);  // so no migration step applies
    EXPECT_EQ(read->Money, 5);
    PlayerData expected;
    expected.Money = 5;
    ExpectSameSavedContent(*read, expected);

    // An empty object is a valid record made of defaults, unlike the empty text further down,
    // which gives none.
    const auto empty = PlayerData::FromJson("{}");
    ASSERT_TRUE(empty.has_value());
    ExpectSameSavedContent(*empty, PlayerData());
}

TEST(PlayerDataJson, UnknownKeysAreSkipped) {
    // Unknown keys appear at several depths: in the record, in a status, in a slot and in an item.
    // The known keys next to them must still be read.
    const auto read = PlayerData::FromJson(
        R"({"Gems":99,"Money":7,"EquipmentStatus":{"Strength":3,"Luck":4},)"
        R"("InventorySlotItemList":[{"SlotId":1,"Frame":"gold","ItemInSlot":{"UniqueId":5,"Shiny":true}}],)"
        R"("_lastInventoryIndex":8})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Money, 7);
    EXPECT_EQ(read->EquipmentStatus.Strength, 3);
    ASSERT_EQ(read->InventorySlotItemList.size(), 1u);
    EXPECT_EQ(read->InventorySlotItemList[0]->ItemInSlot->UniqueId, 5);
    // The index counts as an unknown key even when a file contains it, so the 8 is ignored.
    EXPECT_EQ(read->LastInventoryIndex(), 0);
}

// A null list must neither fail the read nor stop the keys after it: Money comes last in the text
// and still arrives.
TEST(PlayerDataJson, NullListsReadAsEmpty) {
    const auto read = PlayerData::FromJson(
        R"({"InventorySlotItemList":null,"ItemStockList":null,"StatusEffectList":null,"ResistanceList":null,)"
        R"("EquipSlotKeyIdList":null,"EquipSlotValIdList":null,"QuestProgressList":null,"StageProgressList":null,)"
        R"("TutorialIdList":null,"UnlockedSlotList":null,"Money":3})");
    ASSERT_TRUE(read.has_value());
    PlayerData expected;
    expected.Money = 3;
    ExpectSameSavedContent(*read, expected);
}

TEST(PlayerDataJson, SlotsWithoutItemAreDropped) {
    // Of the six entries only the one with SlotId 2 holds an item object. The others have a null,
    // missing or text item, or are not slots at all.
    const auto read = PlayerData::FromJson(
        R"({"InventorySlotItemList":[{"SlotId":0,"ItemInSlot":null},{"SlotId":1},null,7,)"
        R"({"SlotId":2,"ItemInSlot":{"UniqueId":7,"ItemType":1}},{"SlotId":3,"ItemInSlot":"rune"}]})");
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->InventorySlotItemList.size(), 1u);
    // The surviving slot keeps its id 2 although it is now first in the list, so equipment that
    // refers to it by id still matches. Level and Id were absent and become 0.
    EXPECT_EQ(*read->InventorySlotItemList[0], (ItemSlot{2, CollectibleItem{7, CollectibleType::Rune, 0, 0}}));
}

TEST(PlayerDataJson, EnumIntegersOutsideTheListSurvive) {
    PlayerData d;
    // The item's own type, 42, is what gets written; the KeyItem argument does not replace it.
    d.AddItemToInventory(CollectibleItem{1, static_cast<CollectibleType>(42), 0, 0}, CollectibleType::KeyItem);
    d.StatusEffectList = {{static_cast<StatusEffectType>(99), true, 1}};
    // The -1 checks that enum values travel as signed integers.
    d.ResistanceList = {static_cast<StatusEffectType>(77), static_cast<StatusEffectType>(-1)};
    QuestProgress q;
    q.QuestId = "Q";
    q.Status = static_cast<QuestStatus>(7);
    d.QuestProgressList = {q};

    const std::string text = d.ToJson();
    EXPECT_NE(text.find(R"("ItemType":42)"), std::string::npos);
    EXPECT_NE(text.find(R"("StatusType":99)"), std::string::npos);
    EXPECT_NE(text.find(R"("ResistanceList":[77,-1])"), std::string::npos);
    EXPECT_NE(text.find(R"("Status":7)"), std::string::npos);

    // The numbers also have to survive reading. Clamping or dropping unknown ones would lose data
    // at the next save.
    const auto read = PlayerData::FromJson(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(static_cast<int>(read->InventorySlotItemList[0]->ItemInSlot->ItemType), 42);
    EXPECT_EQ(static_cast<int>(read->StatusEffectList[0].StatusType), 99);
    EXPECT_EQ(read->ResistanceList,
              (std::vector<StatusEffectType>{static_cast<StatusEffectType>(77), static_cast<StatusEffectType>(-1)}));
    EXPECT_EQ(static_cast<int>(read->QuestProgressList[0].Status), 7);
}

TEST(PlayerDataJson, MistypedValueKeepsTheDefaultOfThatKey) {
    // Values are not converted: the text "100" does not become 100, 1.5 is not cut to 1, and true
    // is not taken as 1. RankPoint holds 3000000000, above the 32-bit limit of 2147483647, and
    // falls back to 0 instead of wrapping round.
    const auto read = PlayerData::FromJson(
        R"({"Money":"100","PlayTime":"long","KnightRank":1.5,"RankPoint":3000000000,"ArmorLevel":true,)"
        R"("EquippedFamiliarId":[2],"StageProgressList":5,"EquipmentStatus":[],)"
        R"("TutorialIdList":[1,"two",3,null,4.5],"ResistanceList":[2,"Burn"],)"
        R"("QuestProgressList":[{"QuestId":"A","CurrentAmount":"3","RequirementAmount":4},"B"],)"
        R"("MaterialAmount":6,"SfxVolume":0.5})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Money, 0);
    EXPECT_EQ(read->PlayTime, 0.0f);
    EXPECT_EQ(read->KnightRank, 1);
    EXPECT_EQ(read->RankPoint, 0);
    EXPECT_EQ(read->ArmorLevel, 1);
    EXPECT_EQ(read->EquippedFamiliarId, -1);
    EXPECT_TRUE(read->StageProgressList.empty());
    EXPECT_EQ(read->EquipmentStatus, WeaponStatus{});
    // Lists are filtered by element: "two", null and 4.5 drop out and the rest close up in order.
    // Positions can therefore shift.
    EXPECT_EQ(read->TutorialIdList, (std::vector<int>{1, 3}));
    EXPECT_EQ(read->ResistanceList, (std::vector<StatusEffectType>{StatusEffectType::Blind}));
    // The bare text "B" is dropped as a whole, while the quest with one bad field stays and only
    // that field takes its default.
    ASSERT_EQ(read->QuestProgressList.size(), 1u);
    EXPECT_EQ(read->QuestProgressList[0].QuestId, std::optional<std::string>("A"));
    EXPECT_EQ(read->QuestProgressList[0].CurrentAmount, 0);
    EXPECT_EQ(read->QuestProgressList[0].RequirementAmount, 4);
    // Well-typed keys beside them are read.
    EXPECT_EQ(read->MaterialAmount, 6);
    EXPECT_EQ(read->SfxVolume, 0.5f);
}

TEST(PlayerDataJson, TextThatIsNotARecordGivesNothing) {
    // The samples cover broken syntax, valid JSON with a root other than an object, and a good
    // object followed by extra text. An empty result lets the caller tell these from a record that
    // merely has defaults, and an exception would fail the test.
    for (const char* text : {"", "   ", "{", "{\"Money\":}", "not json", "[]", "[{\"Money\":1}]", "5", "\"text\"",
                             "null", "true", "{\"Money\":1} trailing"}) {
        EXPECT_FALSE(PlayerData::FromJson(text).has_value()) << text;
    }
}

TEST(PlayerDataJson, DeepNestingUnderAnUnknownKeyIsHarmless) {
    // A reader that recursed once per level would need 100000 nested calls and could exhaust the
    // stack, even though the key is thrown away.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const auto read = PlayerData::FromJson(R"({"Money":2,"Junk":)" + deep + "}");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Money, 2);
}

TEST(PlayerDataJson, InvalidUtf8IsWrittenNotThrown) {
    PlayerData d;
    // The bytes FF and FE cannot occur in UTF-8. The library's dump() throws on such text under
    // its default error handling, so ToJson() must not rely on that default, or one bad id would
    // prevent saving.
    d.AddNewQuestProgress("bad \xFF\xFE id", 1);
    std::string text;
    EXPECT_NO_THROW(text = d.ToJson());
    const auto read = PlayerData::FromJson(text);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->QuestProgressList.size(), 1u);
    // Only the amount is compared, because the invalid bytes of the id cannot be expected back
    // unchanged.
    EXPECT_EQ(read->QuestProgressList[0].RequirementAmount, 1);
}

}  // namespace
