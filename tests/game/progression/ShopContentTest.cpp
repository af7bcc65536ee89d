#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "game/core/EntityDatabase.h"
#include "game/progression/ConsumableManager.h"
#include "game/progression/KnightInfoUI.h"
#include "game/progression/Shop.h"
#include "tests/game/core/ContentFixture.h"

namespace game::testing {
namespace {

// The shipped shop on "Home", its rank panel and the consumable table of the battle scene.
class ShopContent : public ContentFixture {
protected:
    void ExpectCleanLog() {
        for (const auto& e : log.entries()) {
            if (e.level != eng::LogLevel::Info) ADD_FAILURE() << e.text;
        }
    }
};

TEST_F(ShopContent, HomeOffersTheCatalogueOfTheStoryStepAndShowsTheRank) {
    DataManager* data = PlacedManager([](DataManager& m) { AuthorRanks(m); });
    PlayerData& r = data->ActivePlayerData;
    r = PlayerData();
    r.StoryProgression = 1;
    r.RankPoint = 300;
    r.Money = 5000;
    ASSERT_TRUE(eng::SceneManager::LoadScene("Home"));
    Step();
    Shop* shop = eng::FindObjectOfType<Shop>();
    ASSERT_NE(shop, nullptr);
    // At story step 1: tonic, charm, three stone grades, the brush, five runes at five
    // levels and two Radoro Vud at five levels; not the draught (from 2), the feather
    // (from 5), the golden brush (from 8) or the sell-only abyssal parts.
    EXPECT_EQ(shop->BuyPanels().size(), 2u + 3u + 1u + 25u + 10u);
    EXPECT_EQ(r.ItemStockList, (std::vector<ItemPack>{{50001, 1, 0, 1}}));
    EXPECT_EQ(shop->GetSellPrice(60005, 1, 0), 250);
    EXPECT_EQ(shop->GetSellPrice(10001, 1, 0), 75);

    KnightInfoUI* rank = eng::FindObjectOfType<KnightInfoUI>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->ShownRank(), 2);
    EXPECT_EQ(rank->ExpNeededText->text(), "100");
    ExpectCleanLog();
}

TEST_F(ShopContent, EveryConsumableDefinitionNamesAConsumableOfTheCatalogue) {
    eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile("consumables");
    ASSERT_NE(bundle, nullptr);
    eng::GameObject* manager = bundle->LoadAsset<eng::GameObject>("Consumable Manager");
    ASSERT_NE(manager, nullptr);
    const auto& table = manager->GetComponent<ConsumableManager>()->ConsumableIdentities;
    ASSERT_EQ(table.size(), 4u);
    eng::AssetBundle* database = eng::AssetBundle::LoadFromFile("database");
    ASSERT_NE(database, nullptr);
    for (const ConsumableIdentity& identity : table) {
        SCOPED_TRACE(identity.UniqueId);
        auto* item = database->LoadAsset<CollectibleItemData>("Item " + std::to_string(identity.UniqueId));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ItemType, CollectibleType::Consumable);
        EXPECT_TRUE(identity.IconSprite);
    }
    ExpectCleanLog();
}

}  // namespace
}  // namespace game::testing
