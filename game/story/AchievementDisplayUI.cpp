/*
 * Shows one achievement as a row and pays out its reward. InitAchievement has to run first: it
 * stores the quest, its id and the required amount that the other methods rely on. CheckProgress
 * then reads the player record to choose between the claim button and the progress text.
 * ClaimReward pays money, knight points and items, and finally marks the quest as claimed, which
 * is what stops a second payment.
 */
#include "game/story/AchievementDisplayUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/core/IconLoader.h"
#include "game/story/QuestManager.h"
#include "game/story/StoryProgress.h"

namespace game {
namespace {

// Gives null without an IconLoader, so callers then set an empty sprite.
eng::Sprite* GeneralIcon(const char* name) {
    IconLoader* icons = IconLoader::TryGetInstance();
    return icons ? icons->LoadIcon(name) : nullptr;
}

// Kinds without a tier of their own, and items the catalogue lacks, take the common frame.
eng::Sprite* RewardFrame(EntityDatabase& database, int uniqueId, int level) {
    int tier = 1;
    if (database.HasItemData(uniqueId)) {
        const CollectibleType kind = database.GetItemType(uniqueId);
        if (kind != CollectibleType::Consumable && kind != CollectibleType::Others) tier = database.GetRarityTier(kind, level);
    }
    // The two tests leave only tiers 1 to 4 for GetRarityFrame: a tier of 5 takes the legendary
    // sprite and 0 the default one.
    if (tier > 4) return database.ItemLegendarySprite.get();
    if (tier < 1) return database.ItemDefaultSprite.get();
    return database.GetRarityFrame(tier);
}

}  // namespace

void AchievementDisplayUI::InitAchievement(std::shared_ptr<Quest> achievementQuest) {
    _achievementQuest = std::move(achievementQuest);
    // Reads the member, since the parameter has been moved from. A null quest or one without data
    // leaves an empty id and an amount of 0, which makes CheckProgress return early, and
    // ClaimReward stops for lack of data.
    const QuestData* d = _achievementQuest ? _achievementQuest->Data.get() : nullptr;
    _achievementQuestId = d ? d->QuestId : std::string();
    if (AchievementTitleText && d) AchievementTitleText->SetText(StoryProgress::Indonesian() ? d->TitleBahasa : d->Title);
    _requirementAmount = d ? d->Goal.RequireAmount : 0;
    // A row from the pool can still carry listeners from its last use. Whoever wants to listen
    // must therefore subscribe after this call.
    if (ClaimButton) ClaimButton->onClick.RemoveAllListeners();
    if (d) ShowReward(*d);
}

// Shows a single reward, trying money, then rank points, then the first item pack. An achievement
// worth 500 money and an item shows just 500 with the gold icon, while ClaimReward pays both.
void AchievementDisplayUI::ShowReward(const QuestData& d) {
    if (d.MoneyReward > 0) {
        if (RewardItemIcon) RewardItemIcon->SetSprite(GeneralIcon("Icon - Gold"));
        if (RewardAmountText) RewardAmountText->SetText(std::to_string(d.MoneyReward));
        return;
    }
    if (d.RankPointReward > 0) {
        if (RewardItemIcon) RewardItemIcon->SetSprite(GeneralIcon("Icon - Knight Point"));
        if (RewardAmountText) RewardAmountText->SetText(std::to_string(d.RankPointReward));
        return;
    }
    if (d.ItemRewardList.empty()) return;
    const ItemPack& pack = d.ItemRewardList.front();
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    if (RewardItemIcon) {
        // Stays null when the catalogue or the icon loader is absent, which clears the icon of an
        // earlier use.
        eng::Sprite* icon = nullptr;
        IconLoader* icons = IconLoader::TryGetInstance();
        if (database && icons)
            icon = icons->LoadIcon(database->GetItemIconBundleName(pack.UniqueId), database->GetItemIconName(pack.UniqueId));
        RewardItemIcon->SetSprite(icon);
    }
    // A single item shows no number; a pack of 3 shows "3".
    if (RewardAmountText) RewardAmountText->SetText(pack.Amount == 1 ? std::string() : std::to_string(pack.Amount));
    if (RewardItemHolder && database) RewardItemHolder->SetSprite(RewardFrame(*database, pack.UniqueId, pack.Level));
}

// Puts the row in one of three states. Completed but unclaimed shows the button and hides the
// text; claimed shows "Clear"; anything else shows progress such as "3/10". Button and text are
// switched by the same flag, so they do not appear together.
void AchievementDisplayUI::CheckProgress() {
    const DataManager* data = DataManager::TryGetInstance();
    // An empty id means InitAchievement has not supplied a quest, so there is nothing to look up.
    if (!data || _achievementQuestId.empty()) return;
    const PlayerData& record = data->ActivePlayerData;
    const bool claimed = record.CheckClaimStatus(_achievementQuestId);
    const bool ready = record.CheckQuestStatus(_achievementQuestId) == QuestStatus::Completed && !claimed;
    if (ClaimButton) ClaimButton->gameObject().SetActive(ready);
    if (ProgressText) {
        ProgressText->gameObject().SetActive(!ready);
        if (!ready) {
            ProgressText->SetText(claimed ? std::string("Clear")
                                          : std::to_string(record.CheckQuestProgress(_achievementQuestId)) + "/" +
                                                std::to_string(_requirementAmount));
        }
    }
}

void AchievementDisplayUI::ClaimReward() {
    const QuestData* d = _achievementQuest ? _achievementQuest->Data.get() : nullptr;
    DataManager* data = DataManager::TryGetInstance();
    if (!d || !data) return;
    PlayerData& record = data->ActivePlayerData;
    // A second tap, or a row left over from before a rebuild, pays nothing.
    if (record.CheckClaimStatus(d->QuestId)) {
        eng::Log::Warning("AchievementDisplayUI: the reward of '" + d->QuestId + "' on '" + gameObject().name +
                          "' was collected already; nothing is paid.");
        return;
    }
    record.Money += d->MoneyReward;
    data->AddKnightPoint(d->RankPointReward);
    // Sent after both additions, so that whoever reacts reads the new money and points.
    data->NotifyDataUpdate();
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    for (const ItemPack& pack : d->ItemRewardList) {
        if (pack.Amount <= 0 || !database) continue;
        // Adds a pack one copy at a time: an Amount of 3 makes three conversions and three
        // inventory additions. An Amount of 0 or less was skipped above.
        for (int n = 0; n < pack.Amount; ++n) {
            // An id the catalogue does not know gives nothing to add.
            const std::optional<CollectibleItem> item = database->ConvertPackToCollectible(pack.UniqueId, pack.Level, pack.Id);
            if (item) record.AddItemToInventory(*item, item->ItemType);
        }
    }
    if (ModalWindowManager* windows = ModalWindowManager::TryGetInstance()) {
        const bool bahasa = StoryProgress::Indonesian();
        windows->Message(bahasa ? "Pencapaian Berhasil" : "Achievement Cleared",
                         bahasa ? "Selamat kamu telah berhasil menyelesaikan pencapaian!"
                                : "You have accepted the Achievement Reward.",
                         true, nullptr, -1, false);
    }
    if (AudioManager* audio = AudioManager::TryGetInstance()) audio->PlaySound("Quest Complete");
    // Recorded before the reload below, so the quest manager rebuilds its achievements from a
    // record that already has this claim.
    record.ClaimQuestReward(d->QuestId);
    if (QuestManager* quests = QuestManager::Instance()) quests->LoadActiveAchievement();
}

// Methods are registered under string names, so renaming one in C++ must keep its string or update
// whatever refers to it.
void AchievementDisplayUI::Reflect(eng::TypeBuilder<AchievementDisplayUI>& b) {
    b.Field("AchievementTitleText", &AchievementDisplayUI::AchievementTitleText)
        .Field("RewardItemHolder", &AchievementDisplayUI::RewardItemHolder)
        .Field("RewardItemIcon", &AchievementDisplayUI::RewardItemIcon)
        .Field("ProgressText", &AchievementDisplayUI::ProgressText)
        .Field("RewardAmountText", &AchievementDisplayUI::RewardAmountText)
        .Field("ClaimButton", &AchievementDisplayUI::ClaimButton)
        .Method("CheckProgress", &AchievementDisplayUI::CheckProgress)
        .Method("ClaimReward", &AchievementDisplayUI::ClaimReward);
}

ENG_REGISTER(AchievementDisplayUI, eng::Behaviour)

}  // namespace game
