/*
 * Checks the lookups by unique id in EntityDatabase and EnemyDatabase: names, icons, templates,
 * texts in two languages, rarity, and the making of collectibles. A database is either
 * instantiated from a bundle template or placed in the scene with chosen lists, and it builds its
 * maps from those lists when it is created. Most lookups answer an empty optional for an unknown
 * id, while the item kind falls back to Others with a warning. Language and random state are
 * global, so the tests reset or seed them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Localization.h"
#include "game/core/CharacterLookupData.h"
#include "game/core/CollectibleItemData.h"
#include "game/core/EnemyDatabase.h"
#include "game/core/EntityDatabase.h"
#include "tests/game/GameFixture.h"

namespace {

using eng::AssetBundle;
using eng::GameObject;
using eng::LogLevel;
using game::CharacterLookupData;
using game::CollectibleItemData;
using game::CollectibleType;
using game::EnemyDatabase;
using game::EntityDatabase;
using Text = std::optional<std::string>;

// The fixture's database bundle: Life Rune 20001 (three level texts in each language,
// DefaultLevel 1, ids 0..2), Phoenix Feather 10006 (consumable, no level texts) and
// Radoro Vud Flare 30001 (one level text); the character lookup 1001 (Slime).
class EntityDatabaseTest : public game::testing::GameFixture {
protected:
    // The language is global and some tests leave it on Indonesian, so it is reset before and
    // after each test.
    EntityDatabaseTest() { eng::Localization::Reset(); }
    ~EntityDatabaseTest() override { eng::Localization::Reset(); }

    AssetBundle& Database() {
        // Loaded on first use and then shared, so that the templates, the listed definitions and
        // the unload test all work on the same bundle.
        if (!database_) database_ = AssetBundle::LoadFromFile("database");
        return *database_;
    }
    template <class T>
    T* FromTemplate(const std::string& name) {
        GameObject* prefab = Database().LoadAsset<GameObject>(name);
        EXPECT_NE(prefab, nullptr);
        GameObject* copy = eng::Instantiate(*prefab);
        return copy->GetComponent<T>();
    }
    EntityDatabase& Db() {
        // Instantiated once per test. A second copy would remove itself, so later calls must
        // return the first.
        if (!db_) db_ = FromTemplate<EntityDatabase>("Entity Database");
        return *db_;
    }
    // A database placed in the scene with the given lists, created once they are set.
    template <class T>
    T* Placed(std::vector<std::string> items, std::vector<std::string> characters) {
        GameObject* go = MakeObject("Database");
        // Inactive while the lists are filled: the maps are built on activation, and an earlier
        // build would find the lists empty and warn.
        go->SetActive(false);
        T* db = go->AddComponent<T>();
        // This branch is compiled for EntityDatabase only; for EnemyDatabase the item names are
        // ignored.
        if constexpr (std::is_same_v<T, EntityDatabase>) {
            for (const auto& n : items) db->ListOfItemData.emplace_back(Database().LoadAsset<CollectibleItemData>(n));
        }
        // The order of the names is kept, which matters because the first of two entries with the
        // same id wins.
        for (const auto& n : characters) {
            db->ListOfCharacterLookup.emplace_back(Database().LoadAsset<CharacterLookupData>(n));
        }
        go->SetActive(true);
        return db;
    }

private:
    AssetBundle* database_ = nullptr;
    EntityDatabase* db_ = nullptr;
};

TEST_F(EntityDatabaseTest, ItemLookupsAnswerTheAuthoredFieldsAndNothingForAMissingId) {
    EntityDatabase& db = Db();
    // Drops what was logged while the database was created, so the check at the end covers the
    // lookups alone.
    log.Clear();
    struct Case {
        const char* what;
        std::function<Text(int)> get;
        Text rune;
        Text familiar;
    };
    const std::vector<Case> cases = {
        {"name", [&](int id) { return db.GetItemName(id); }, "Life Rune", "Radoro Vud Flare"},
        {"icon", [&](int id) { return db.GetItemIconName(id); }, "Icon - Life Rune", "Icon - Radoro Vud Flare"},
        {"icon bundle", [&](int id) { return db.GetItemIconBundleName(id); }, "icon_item", "icon_item"},
        {"template", [&](int id) { return db.GetItemPrefabName(id); }, "", "Radoro Vud Flare"},
        {"template bundle", [&](int id) { return db.GetItemPrefabBundleName(id); }, "", "familiar"},
        {"description", [&](int id) { return db.GetItemDescription(id, 3); }, "A rune of life.", "A fiery companion."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.get(20001), c.rune);
        EXPECT_EQ(c.get(30001), c.familiar);
        EXPECT_EQ(c.get(99999), std::nullopt);
        EXPECT_EQ(c.get(-1), std::nullopt);
    }
    EXPECT_TRUE(db.HasItemData(10006));
    EXPECT_FALSE(db.HasItemData(99999));
    EXPECT_EQ(db.GetItemType(20001), CollectibleType::Rune);
    EXPECT_EQ(db.GetItemType(10006), CollectibleType::Consumable);
    EXPECT_EQ(db.GetItemType(30001), CollectibleType::Familiar);
    // Misses in these optional lookups are silent. GetItemType is asked only for known ids here,
    // since an unknown one would warn.
    EXPECT_TRUE(log.entries().empty());
}

// Levels count from 1 and are clamped to the authored texts, so with three texts level 7 reads the
// third and level -4 the first. With the item text, the result is the description, a space, a line
// break and the level text. An item without level texts gives its description alone, or nothing if
// that was not asked for.
TEST_F(EntityDatabaseTest, LevelDescriptionsAcrossLevelsAndLanguages) {
    EntityDatabase& db = Db();
    struct Case {
        std::string language;
        int id;
        int level;
        bool withItemDesc;
        Text expected;
    };
    const std::vector<Case> cases = {
        {"English", 20001, 1, false, "first"},
        {"English", 20001, 2, false, "second"},
        {"English", 20001, 3, false, "third"},
        {"English", 20001, 7, false, "third"},  // past the authored levels the last repeats
        {"English", 20001, 0, false, "first"},  // below level 1: the first, not an index before the list
        {"English", 20001, -4, false, "first"},
        {"English", 20001, 2, true, "A rune of life. \nsecond"},
        {"English", 20001, 0, true, "A rune of life. \nfirst"},
        {"Indonesian", 20001, 1, true, "Rune kehidupan. \npertama"},
        {"Indonesian", 20001, 2, false, "kedua"},
        {"Indonesian", 20001, 9, true, "Rune kehidupan. \nketiga"},
        {"Indonesian", 20001, 0, false, "pertama"},
        {"indonesian", 20001, 2, false, "second"},  // only the exact name selects Indonesian
        {"Javanese", 20001, 2, true, "A rune of life. \nsecond"},
        {"English", 10006, 1, true, "Rise once more."},  // no level texts: the item description alone
        {"English", 10006, 1, false, std::nullopt},
        {"Indonesian", 10006, 3, true, "Bangkit sekali lagi."},
        {"Indonesian", 10006, 3, false, std::nullopt},
        {"English", 30001, 5, true, "A fiery companion. \nSparks."},
        {"Indonesian", 30001, 1, true, "Teman yang berapi-api. \nPercikan."},
        {"English", 99999, 1, true, std::nullopt},
        {"Indonesian", 99999, 1, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language + " " + std::to_string(c.id) + " level " + std::to_string(c.level) +
                     (c.withItemDesc ? " with item text" : ""));
        // Set for each case on the same database: the language is read at the time of the lookup,
        // so switching it needs no rebuild.
        eng::Localization::SetLanguage(c.language);
        EXPECT_EQ(db.GetLevelDescription(c.id, c.level, c.withItemDesc), c.expected);
    }
    eng::Localization::SetLanguage("Indonesian");
    // The description ignores the level for this item: an earlier test passes 3 and gets the full
    // text as well.
    EXPECT_EQ(db.GetItemDescription(20001, 1), Text("Rune kehidupan."));
    EXPECT_EQ(db.GetLevelDescription(20001, 3), Text("Rune kehidupan. \nketiga"));  // with the item text by default
}

TEST_F(EntityDatabaseTest, TheKindOfAnUnknownIdIsOthersWithAWarning) {
    EntityDatabase& db = Db();
    log.Clear();
    // Unlike the other item lookups, this one has an answer for an unknown id, so the warning is
    // what shows that the id was missing.
    EXPECT_EQ(db.GetItemType(424242), CollectibleType::Others);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Item 424242 is not in the item database"));
}

TEST_F(EntityDatabaseTest, ADuplicateUniqueIdKeepsTheFirstEntryWithAWarning) {
    // The duplicate comes last and not next to its original, so it must be found across the whole
    // list.
    auto* db = Placed<EntityDatabase>({"Item 30001", "Item 20001", "Item 30001 Copy"},
                                      {"Character 1001", "Character 1001 Copy"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Duplicate unique id 30001 in item database ('Item 30001 Copy'); the first entry is kept"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "Duplicate unique id 1001 in Character database ('Character 1001 Copy'); the first entry is kept"));
    // Three entries share two ids, so one is dropped. The lookups below show that the first was
    // kept and not overwritten.
    EXPECT_EQ(db->ItemDataDict.size(), 2u);
    EXPECT_EQ(db->GetItemName(30001), Text("Radoro Vud Flare"));
    EXPECT_EQ(db->GetItemType(30001), CollectibleType::Familiar);
    EXPECT_EQ(db->GetCharacterIconName(1001), Text("Icon - Slime"));

    // Clears the warnings of the first database, so that the single one counted below belongs to
    // the enemy database's duplicate.
    log.Clear();
    auto* enemies = Placed<EnemyDatabase>({}, {"Character 1001", "Character 1001 Copy"});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(enemies->GetCharacterIconName(1001), Text("Icon - Slime"));
}

TEST_F(EntityDatabaseTest, EmptyListsWarnAtCreationAndAgainAtEachLookup) {
    EntityDatabase* db = EntityDatabase::Instance();  // none in the scene: a new, empty one
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(log.Count("No data in item database"), 1);
    EXPECT_EQ(log.Count("No data in Character database"), 1);
    EXPECT_FALSE(db->HasItemData(20001));
    EXPECT_EQ(db->GetItemName(20001), std::nullopt);  // both maps rebuilt at each lookup
    EXPECT_EQ(log.Count("No data in item database"), 3);
    EXPECT_FALSE(db->HasCharacterData(1001));
    // Each build warns once per empty map. Creation makes it 1, HasItemData 2, GetItemName 3 and
    // this character lookup 4, since a lookup of either sort rebuilds both maps.
    EXPECT_EQ(log.Count("No data in Character database"), 4);
    EXPECT_EQ(db->GetItemType(20001), CollectibleType::Others);  // read without a rebuild
    // The character lookup above already raised this from 3 to 4. GetItemType adds nothing,
    // because it reads the map as it is.
    EXPECT_EQ(log.Count("No data in item database"), 4);
    EXPECT_TRUE(log.Expect(LogLevel::Warning, "Item 20001 is not in the item database"));
}

// A level or id of -1 asks for the default level or a random id, while 0 is taken as given. The
// result is also kept as tempCollectible, which a failed conversion leaves untouched.
TEST_F(EntityDatabaseTest, ConvertPackToCollectible) {
    EntityDatabase& db = Db();
    // Explicit level and id: no draw is taken.
    eng::Random::InitState(99);
    // An unchanged state after the call proves that no random number was used, so explicit values
    // do not disturb later draws.
    const auto before = eng::Random::state();
    auto explicitItem = db.ConvertPackToCollectible(20001, 4, 1);
    ASSERT_TRUE(explicitItem.has_value());
    EXPECT_EQ(*explicitItem, (game::CollectibleItem{20001, CollectibleType::Rune, 4, 1}));
    EXPECT_EQ(eng::Random::state(), before);
    EXPECT_EQ(db.ConvertPackToCollectible(20001, 0, 0)->Level, 0);  // level 0 is a level

    // Level -1 and id -1: the default level and one draw from From to To, both included.
    eng::Random::InitState(7);
    // The upper bound of an integer Range is excluded, so 0 to 3 covers the ids 0, 1 and 2.
    // Seeding with 7 again below makes the conversion draw this same number.
    const int firstDraw = eng::Random::Range(0, 3);
    eng::Random::InitState(7);
    auto drawn = db.ConvertPackToCollectible(20001);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->Level, 1);
    EXPECT_EQ(drawn->Id, firstDraw);
    EXPECT_EQ(db.tempCollectible(), drawn);

    std::set<int> seen;
    // Looking for all three ids shows that both ends of the range can be drawn. The sequence
    // continues from the seed 7, so it is the same on each run.
    for (int i = 0; i < 200; ++i) {
        auto item = db.ConvertPackToCollectible(20001, -1, -1);
        EXPECT_GE(item->Id, 0);
        EXPECT_LE(item->Id, 2);
        seen.insert(item->Id);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));

    EXPECT_EQ(db.ConvertPackToCollectible(10006)->Id, 0);  // a range of one id
    // A copy, so that it still holds the earlier item for the comparison after the failed
    // conversion.
    auto last = db.tempCollectible();
    EXPECT_EQ(db.ConvertPackToCollectible(99999), std::nullopt);
    EXPECT_EQ(db.tempCollectible(), last);  // a missing id makes nothing
}

// Familiars and runes divide the level by their threshold and round up. With the rune threshold of
// 2, level 3 gives tier 2 and level 9 tier 5; familiars use 1, so the tier equals the level.
// Materials at levels 1 to 3 are one tier above their level, and level 0 gives tier 4. Key items
// have tier 5 at both levels tried, consumables and others tier 0.
TEST_F(EntityDatabaseTest, RarityTiersAndFrames) {
    EntityDatabase& db = Db();
    struct Case {
        CollectibleType type;
        int level;
        int tier;
        const char* frame;  // sprite name, null when the frame is left as it is
    };
    const std::vector<Case> cases = {
        {CollectibleType::Familiar, 1, 1, "Frame - Common"},
        {CollectibleType::Familiar, 3, 3, "Frame - Rare"},
        {CollectibleType::Familiar, 4, 4, "Frame - Epic"},
        {CollectibleType::Familiar, 5, 5, "Frame - Legendary"},
        {CollectibleType::Familiar, 8, 8, "Frame - Legendary"},
        {CollectibleType::Rune, 1, 1, "Frame - Common"},
        {CollectibleType::Rune, 2, 1, "Frame - Common"},
        {CollectibleType::Rune, 3, 2, "Frame - Uncommon"},
        {CollectibleType::Rune, 4, 2, "Frame - Uncommon"},
        {CollectibleType::Rune, 5, 3, "Frame - Rare"},
        {CollectibleType::Rune, 6, 3, "Frame - Rare"},
        {CollectibleType::Rune, 7, 4, "Frame - Epic"},
        {CollectibleType::Rune, 8, 4, "Frame - Epic"},
        {CollectibleType::Rune, 9, 5, "Frame - Legendary"},
        {CollectibleType::Rune, 0, 0, nullptr},
        {CollectibleType::Material, 1, 2, "Frame - Uncommon"},
        {CollectibleType::Material, 2, 3, "Frame - Rare"},
        {CollectibleType::Material, 3, 4, "Frame - Epic"},
        {CollectibleType::Material, 0, 4, "Frame - Epic"},
        {CollectibleType::KeyItem, 1, 5, "Frame - Legendary"},
        {CollectibleType::KeyItem, 3, 5, "Frame - Legendary"},
        {CollectibleType::Consumable, 1, 0, nullptr},
        {CollectibleType::Others, 4, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.type)) + " level " + std::to_string(c.level));
        EXPECT_EQ(db.GetRarityTier(c.type, c.level), c.tier);
        // The tier itself is not capped: a familiar of level 8 has tier 8. It is the frame lookup
        // that gives the legendary frame for tiers past 5, and no frame for tier 0.
        eng::Sprite* frame = db.GetRarityFrame(db.GetRarityTier(c.type, c.level));
        if (c.frame) {
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->name, c.frame);
        } else {
            EXPECT_EQ(frame, nullptr);
        }
    }
    // The default sprite is a field of its own; tier 0 returns null and not this sprite.
    ASSERT_TRUE(db.ItemDefaultSprite);
    EXPECT_EQ(db.ItemDefaultSprite->name, "Frame - Default");

    // Other steps, and a threshold of 0 read as one level per tier instead of a division by zero.
    db.FamiliarColorChangeThreshold = 2;
    EXPECT_EQ(db.GetRarityTier(CollectibleType::Familiar, 3), 2);
    db.RuneColorChangeThreshold = 3;
    EXPECT_EQ(db.GetRarityTier(CollectibleType::Rune, 7), 3);
    db.FamiliarColorChangeThreshold = 0;
    EXPECT_EQ(db.GetRarityTier(CollectibleType::Familiar, 3), 3);
}

TEST_F(EntityDatabaseTest, CharacterLookups) {
    EntityDatabase& db = Db();
    EXPECT_TRUE(db.HasCharacterData(1001));
    EXPECT_EQ(db.GetCharacterIconName(1001), Text("Icon - Slime"));
    EXPECT_EQ(db.GetCharacterIconBundleName(1001), Text("icon_character"));
    EXPECT_EQ(db.GetCharacterPrefabName(1001), Text("Slime"));
    EXPECT_EQ(db.GetCharacterPrefabBundleName(1001), Text("enemy_forest"));
    EXPECT_FALSE(db.HasCharacterData(1002));
    EXPECT_EQ(db.GetCharacterIconName(1002), std::nullopt);
    EXPECT_EQ(db.GetCharacterPrefabBundleName(1002), std::nullopt);

    // The enemy database comes from its own template and answers the same character lookups
    // without an EntityDatabase in this scene being asked.
    auto* enemies = FromTemplate<EnemyDatabase>("Enemy Database");
    EXPECT_TRUE(enemies->HasCharacterData(1001));
    EXPECT_EQ(enemies->GetCharacterIconBundleName(1001), Text("icon_character"));
    EXPECT_EQ(enemies->GetCharacterIconName(5), std::nullopt);
}

TEST_F(EntityDatabaseTest, TheDatabaseSurvivesASceneChangeAndACopyRemovesItself) {
    EntityDatabase* db = &Db();
    ChangeScene("Home");
    // Instance makes an empty database when it finds none, so the same pointer and a name that
    // still resolves together show that the original and its data survived.
    EXPECT_EQ(EntityDatabase::Instance(), db);
    EXPECT_EQ(db->GetItemName(20001), Text("Life Rune"));
    FromTemplate<EntityDatabase>("Entity Database");  // a second copy, as a scene reload would place
    // The surplus copy is gone only after a frame, so the count has to wait for this step.
    Step();
    EXPECT_EQ(eng::FindObjectsOfType<EntityDatabase>().size(), 1u);
}

TEST_F(EntityDatabaseTest, DefinitionsDestroyedWithTheirBundleCountAsMissing) {
    // Created before the unload, so its maps are already filled with definitions that the next
    // line destroys.
    EntityDatabase& db = Db();
    // Unloading with true also destroys the assets loaded from the bundle. The database is an
    // instantiated copy and lives on with dead references, which the lookups must treat as missing
    // ids instead of reading them.
    Database().Unload(true);
    log.Clear();
    EXPECT_FALSE(db.HasItemData(20001));
    EXPECT_EQ(db.GetItemName(20001), std::nullopt);
    EXPECT_EQ(db.GetItemType(20001), CollectibleType::Others);
    EXPECT_EQ(db.GetCharacterIconName(1001), std::nullopt);
    EXPECT_TRUE(log.Expect(LogLevel::Warning, "Item 20001 is not in the item database"));
}

}  // namespace
