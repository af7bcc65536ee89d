/*
 * Loads the sample content from the source tree and checks that it is complete, consistent and
 * free of warnings. Assets come from bundles that the fixture opens on first use and keeps for the
 * length of one test; the databases are components on objects instantiated from templates in the
 * "database" bundle. The tests go through items, rarity frames, runes and characters, following
 * icon names into the bundles they point to. Each test ends with a look at the log, so a problem
 * reported by any earlier load or lookup in it fails the test as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "game/core/CharacterData.h"
#include "game/core/CollectibleItemData.h"
#include "game/core/EnemyDatabase.h"
#include "game/core/EntityDatabase.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/RuneItemLookup.h"
#include "tests/game/GameFixture.h"

namespace {

using eng::AssetBundle;
using eng::LogLevel;
using game::CollectibleType;

// The game's own sample content, which later screens rely on.
class SampleDesignData : public game::testing::GameFixture {
protected:
    // Runs after the base fixture's constructor and before the test body, so the root is in place
    // when the first bundle is opened by name.
    SampleDesignData() { eng::Application::SetContentRoot(SourceDir() / "content"); }

    AssetBundle& Bundle(const std::string& name) {
        // The first request for a name opens the bundle and later ones reuse the pointer. The map
        // lives in the fixture, which GoogleTest builds anew for each test, so nothing cached
        // carries over.
        auto it = bundles_.find(name);
        if (it != bundles_.end()) return *it->second;
        AssetBundle* b = AssetBundle::LoadFromFile(name);
        EXPECT_NE(b, nullptr) << name;
        return *(bundles_[name] = b);
    }
    template <class T>
    T* FromTemplate(const std::string& name) {
        // The component returned belongs to a fresh instance, not to the template. A missing
        // template records a failure and gives null, so callers assert on the result before using
        // it. ADD_FAILURE is used because FAIL cannot return from a function with a value.
        eng::GameObject* prefab = Bundle("database").LoadAsset<eng::GameObject>(name);
        if (!prefab) {
            ADD_FAILURE() << "no template " << name;
            return nullptr;
        }
        return eng::Instantiate(*prefab)->GetComponent<T>();
    }
    // Content that reads without a single warning or error.
    void ExpectQuiet() {
        // Call this last in a test: it only sees what has been logged so far. Info entries pass,
        // and an entry of another level fails with its own text.
        for (const auto& e : log.entries()) {
            if (e.level != LogLevel::Info) ADD_FAILURE() << e.text;
        }
    }

private:
    std::map<std::string, AssetBundle*> bundles_;
};

TEST_F(SampleDesignData, EveryItemIdTheGameNamesIsDefinedInBothLanguages) {
    game::EntityDatabase* db = FromTemplate<game::EntityDatabase>("Entity Database");
    ASSERT_NE(db, nullptr);
    // The first digit of an id goes with its type, for example 2 for runes and 5 for key items. An
    // item added to or removed from the content needs the same change here.
    const std::map<int, CollectibleType> named = {
        {10001, CollectibleType::Consumable}, {10002, CollectibleType::Consumable},
        {10006, CollectibleType::Consumable}, {10007, CollectibleType::Consumable},
        {20001, CollectibleType::Rune},       {20002, CollectibleType::Rune},
        {20003, CollectibleType::Rune},       {20004, CollectibleType::Rune},
        {20005, CollectibleType::Rune},       {30001, CollectibleType::Familiar},
        {30002, CollectibleType::Familiar},   {40001, CollectibleType::Material},
        {50001, CollectibleType::KeyItem},    {50002, CollectibleType::KeyItem},
        {50005, CollectibleType::KeyItem},    {60001, CollectibleType::Others},
        {60002, CollectibleType::Others},     {60005, CollectibleType::Others},
    };
    // Equal sizes, together with the lookup of each id below, mean the two sets of ids are the
    // same: an extra item fails here, a missing one in the loop.
    EXPECT_EQ(db->ItemDataDict.size(), named.size());
    std::set<std::string> names;
    for (const auto& [id, kind] : named) {
        SCOPED_TRACE(id);
        // Must stop the test on a missing id, because at() on the next line would throw.
        ASSERT_TRUE(db->HasItemData(id));
        const game::CollectibleItemData& item = *db->ItemDataDict.at(id);
        EXPECT_EQ(item.ItemType, kind);
        EXPECT_FALSE(item.ItemName.empty());
        EXPECT_TRUE(names.insert(item.ItemName).second) << "names are keys of the item lookup document";
        EXPECT_FALSE(item.ItemDescription.empty());
        EXPECT_FALSE(item.ItemBahasaDescription.empty());
        // Catches a description that was copied across without being translated.
        EXPECT_NE(item.ItemDescription, item.ItemBahasaDescription);
        EXPECT_GE(item.DefaultLevel, 1);
        // Equal ends are allowed, which gives a range of one id.
        EXPECT_LE(item.IdRange.From, item.IdRange.To);
        const bool hasLevels =
            kind == CollectibleType::Rune || kind == CollectibleType::Familiar || kind == CollectibleType::Material;
        // Works in both directions: runes, familiars and materials must have level texts, and the
        // other types must have none.
        EXPECT_EQ(item.DescriptionEachLevel.empty(), !hasLevels);
        // With equal counts, a level that has a text in one language has one in the other too.
        EXPECT_EQ(item.DescriptionEachLevel.size(), item.DescriptionBahasaEachLevel.size());
        if (kind == CollectibleType::Material) {
            EXPECT_EQ(item.DescriptionEachLevel.size(), 3u);  // grades 1-3
        }
        // The first check only asks whether the bundle lists the name; the second needs the asset
        // to load as a Sprite.
        EXPECT_TRUE(Bundle(item.IconBundleName).Contains(item.IconName)) << item.IconName;
        EXPECT_NE(Bundle(item.IconBundleName).LoadAsset<eng::Sprite>(item.IconName), nullptr);
    }
    // Each language reads its own texts through the lookups.
    const std::string english = *db->GetLevelDescription(20002, 1);
    eng::Localization::SetLanguage("Indonesian");
    EXPECT_NE(*db->GetLevelDescription(20002, 1), english);
    // The language is set for the whole process, so it is put back before other tests read texts.
    eng::Localization::Reset();
    ExpectQuiet();
}

TEST_F(SampleDesignData, TheSixRarityFramesAreSetAndDistinct) {
    game::EntityDatabase* db = FromTemplate<game::EntityDatabase>("Entity Database");
    ASSERT_NE(db, nullptr);
    // Sprites shared by two rarities collapse into one entry and bring the count below six. A
    // single unset sprite would still count as an entry (five sprites and one null make six),
    // hence the separate check for null.
    std::set<const eng::Sprite*> frames = {db->ItemDefaultSprite.get(), db->ItemCommonSprite.get(),
                                           db->ItemUncommonSprite.get(), db->ItemRareSprite.get(),
                                           db->ItemEpicSprite.get(), db->ItemLegendarySprite.get()};
    EXPECT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames.count(nullptr), 0u);
    ExpectQuiet();
}

TEST_F(SampleDesignData, EveryRuneHasALookupAndTheFiveAffinitiesAreCovered) {
    std::set<game::Affinity> affinities;
    for (int id = 20001; id <= 20005; ++id) {
        SCOPED_TRACE(id);
        auto* rune = Bundle("database").LoadAsset<game::RuneItemLookup>("Rune " + std::to_string(id));
        ASSERT_NE(rune, nullptr);
        EXPECT_EQ(rune->UniqueId, id);
        affinities.insert(rune->RuneAffinity);
        // Only the sum has to be positive, so a rune may raise just one of the three stats.
        EXPECT_GT(rune->GetHealth(1, 0) + rune->GetDefense(1, 0) + rune->GetStrength(1, 0), 0);
    }
    // Five runes giving five different affinities means that no two runes share one.
    EXPECT_EQ(affinities.size(), 5u);
    ExpectQuiet();
}

TEST_F(SampleDesignData, CharactersGrowFromTheirBaseAndHaveIcons) {
    const std::vector<std::string> characters = {"Knight Data",     "Radoro Vud Flare Data", "Radoro Vud Frost Data",
                                                 "Slime Data",      "Goblin Raider Data",    "Stone Golem Data"};
    for (const std::string& name : characters) {
        SCOPED_TRACE(name);
        auto* data = Bundle("database").LoadAsset<game::CharacterData>(name);
        ASSERT_NE(data, nullptr);
        // Level 1 must return the authored base values unchanged, so a growth formula that already
        // adds something at the first level fails here.
        EXPECT_EQ(data->CalculateHP(1), data->MaxHealth);
        EXPECT_EQ(data->CalculateStrength(1), data->Strength);
        EXPECT_EQ(data->CalculateDefense(1), data->Defense);
        EXPECT_GT(data->CalculateHP(30), data->CalculateHP(1));
        EXPECT_GT(data->CalculateStrength(30), data->CalculateStrength(1));
        EXPECT_TRUE(Bundle(data->IconBundleName).Contains(data->IconName));
    }
    // The asset is requested as the base type, and the cast then shows that the object really is
    // the player's type. A failed load gives null and fails too.
    EXPECT_NE(dynamic_cast<game::PlayerCharacterData*>(Bundle("database").LoadAsset<game::CharacterData>("Knight Data")),
              nullptr);

    game::EnemyDatabase* enemies = FromTemplate<game::EnemyDatabase>("Enemy Database");
    ASSERT_NE(enemies, nullptr);
    for (int id : {1001, 1002, 1003}) {
        SCOPED_TRACE(id);
        // Asserted first because the icon lookups below are dereferenced without a check of their
        // own.
        ASSERT_TRUE(enemies->HasCharacterData(id));
        EXPECT_TRUE(Bundle(*enemies->GetCharacterIconBundleName(id)).Contains(*enemies->GetCharacterIconName(id)));
    }
    ExpectQuiet();
}

}  // namespace
