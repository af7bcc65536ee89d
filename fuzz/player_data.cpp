// The player-data record as JSON text: read, written, read again to the same text.
#include "fuzz/FuzzSupport.h"
#include "game/core/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    auto record = game::PlayerData::FromJson(fuzz::Text(data, size));
    if (!record) return 0;
    const std::string text = record->ToJson();
    auto back = game::PlayerData::FromJson(text);
    fuzz::Check(back && back->ToJson() == text);
    // The operations on what was read never crash.
    record->RenumateInventorySlotIndex();
    record->AddItemToInventory(game::CollectibleItem{1, game::CollectibleType::Rune, 1, 0}, game::CollectibleType::Rune);
    record->RemoveMaterial(0, 1);
    record->UpdateQuestProgress(record->QuestProgressList.empty() ? "" : record->QuestProgressList[0].QuestId.value_or(""), 1);
    return 0;
}
