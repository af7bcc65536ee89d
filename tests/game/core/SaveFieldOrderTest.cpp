/*
 * Pins the saved form of the player record and the account record, so that a change in key order,
 * number format or encoding shows up as a failure. One function builds a fully filled player
 * record; it is encoded and compared with a stored file byte for byte, and the same file is read
 * back and compared with the record. The account record is compared as plain JSON text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "game/core/User.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using game::CollectibleItem;
using game::CollectibleType;
using game::DataManager;
using game::PlayerData;

// Something in every member of every saved record, so each record's key order shows.
PlayerData EveryRecord() {
    // These values and the stored file belong together: changing one here breaks both tests that
    // use the file. Nothing may depend on the clock or on chance.
    PlayerData d;
    d.PlayTime = 3723.7f;
    d.StoryProgression = 12;
    d.KnightRank = 4;
    d.RankPoint = 350;
    d.AddItemToInventory(CollectibleItem{101, CollectibleType::Rune, 2, 5}, CollectibleType::Rune);
    d.AddItemToInventory(CollectibleItem{201, CollectibleType::Familiar, 3, 1}, CollectibleType::Familiar);
    d.ItemStockList = {game::ItemPack{101, 2, 5, 3}};
    d.MaxSlotAmount = 40;
    d.MaterialAmount = 7;
    d.MaterialRareAmount = 8;
    d.MaterialSuperRareAmount = 9;
    d.ArmorLevel = 6;
    d.ArmorExp = 120;
    // The values are matched to members by position. Swapping two members of the same type would
    // still compile but move these numbers to other keys.
    d.EquipmentStatus = game::WeaponStatus{1.25f, 10, 11, 200, 50, 5, 150, 2, 0.5f, 0.2f, 1, 2, 3, 4, 5};
    d.RuneEquipStatus = game::WeaponStatus{0.1f, 1, 2, 3, 4, 5, 6, 7, 0.3f, 0.7f, 8, 9, 10, 11, 12};
    d.StatusEffectList = {{game::StatusEffectType::Poison, true, 20}};
    d.ResistanceList = {game::StatusEffectType::Blind};
    d.EquipSlotKeyIdList = {0, 1};
    d.EquipSlotValIdList = {1, 2};
    d.EquippedFamiliarId = 2;
    d.Money = 98765;
    // The quest has to be added before the update, which then leaves it partly done at 4 of 10.
    d.AddNewQuestProgress("Defeat 10 Slimes", 10);
    d.UpdateQuestProgress("Defeat 10 Slimes", 4);
    d.UpdateStageScore(1, 2, 5, 0);
    d.MusicVolume = 0.35f;
    d.SfxVolume = 0.8f;
    d.TutorialIdList = {1, 2, 5};
    d.UnlockedSlotList = {3};
    return d;
}

class SaveFieldOrder : public game::testing::SaveFixture {};

// The files were written before the records named their fields once; the same records
// must still give the same bytes, key for key.
TEST_F(SaveFieldOrder, SaveFileBytesAreUnchanged) {
    const auto expected = eng::Files::ReadBytes(std::filesystem::path(KNIGHT_SOURCE_DIR) / "tests/fixtures/saves/every-record.dat");
    ASSERT_TRUE(expected);
    const auto bytes = game::DataManager::EncodeSave(EveryRecord());
    ASSERT_TRUE(bytes);
    // Comparing whole files only works because encoding the same record gives the same bytes each
    // time.
    EXPECT_EQ(*bytes, *expected);
}

TEST_F(SaveFieldOrder, AccountTextIsUnchanged) {
    game::User u;
    u.Gold = 50;
    u.Crystal = 5;
    u.Fame = 51;
    u.ResourcePower = 2;
    // Single digits show the zero padding (3 becomes 03), and the 250 milliseconds show the
    // three-digit fraction.
    u.LastPlayed = eng::DateTime{2024, 3, 9, 14, 5, 7, 250};
    EXPECT_EQ(u.ToJson(), R"({"Gold":50,"Crystal":5,"Fame":51,"ResourcePower":2,"LastPlayed":"2024-03-09T14:05:07.250"})");
}

TEST_F(SaveFieldOrder, FileReadsBackAsTheRecord) {
    const auto read = DataManager::ReadSaveFile(std::filesystem::path(KNIGHT_SOURCE_DIR) / "tests/fixtures/saves/every-record.dat");
    ASSERT_TRUE(read);
    // Comparing the JSON texts covers each field that is written, without the need for an equality
    // operator on the record.
    EXPECT_EQ(read->ToJson(), EveryRecord().ToJson());
}

}  // namespace
