/*
 * Follows loot from a dropper's table to the run's collector: a roll picks the rows, pooled
 * pickables and orbs appear, money is added, and a touch settles a pickable's random parts and
 * files it. The fixture supplies a small catalogue, inactive templates, a collector and one
 * dropper. Chance is controlled through the engine's random stream, seeded so that a chosen roll
 * comes next or so that the test can repeat the draws in the same order. Many amounts use a range
 * with equal ends, which leaves nothing to chance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/Pool.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/core/CollectibleItemData.h"
#include "game/core/EntityDatabase.h"
#include "game/progression/ConsumableManager.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/InclusiveDraw.h"
#include "game/stages/ItemCollector.h"
#include "game/stages/ItemDropper.h"
#include "game/stages/KeyItemLock.h"
#include "game/stages/PickableItem.h"
#include "game/stages/PickableOrb.h"
#include "tests/game/stages/StageRunFixture.h"

namespace game::testing {
namespace {

using eng::LogLevel;

// The catalogue's three ids; 999, used further down, is deliberately not among them.
constexpr int kRune = 501;
constexpr int kOtherRune = 502;
constexpr int kMaterial = 503;

// The field for drops: a catalogue of two runes and a material, the shared templates, the
// run's collector and one dropper. The stage run itself is placed only by the tests that need it.
class DropsTest : public StageRunFixture {
protected:
    DropsTest() {
        eng::GameObject* dbHolder = MakeObject("Database");
        dbHolder->SetActive(false);
        database = dbHolder->AddComponent<EntityDatabase>();
        for (auto [id, type] : {std::pair{kRune, CollectibleType::Rune}, std::pair{kOtherRune, CollectibleType::Rune},
                                std::pair{kMaterial, CollectibleType::Material}}) {
            auto item = std::make_unique<CollectibleItemData>();
            item->ItemUniqueId = id;
            item->ItemType = type;
            // The database gets only the pointer, and assets keeps the object alive. The pointer
            // has to be taken before the move below, which leaves item null.
            database->ListOfItemData.emplace_back(item.get());
            assets.push_back(std::move(item));
        }
        // Activated only once the list is complete. The catalogue holds no characters, so the
        // warning checked next is expected.
        dbHolder->SetActive(true);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "No data in Character database"));

        objects = MakeObject("General Objects")->AddComponent<GeneralObjectManager>();
        objects->PickableDropItem = PickableTemplate("Drop");
        objects->PickableFlowerDrop = PickableTemplate("Flower Drop");
        eng::GameObject* orb = MakeObject("HP Orb");
        orb->SetActive(false);
        orb->tag = "Orb";
        orb->AddComponent<PickableOrb>();
        objects->PickableHPDrop = orb;
        collector = MakeObject("Item Collector")->AddComponent<ItemCollector>();
        dropper = MakeObject("Slime")->AddComponent<ItemDropper>();
        // Keeps health orbs out of the tests that count other drops.
        dropper->HPDropProb = 0;
    }
    // These values are static and outlive the fixture, so a night or a consumable left set would
    // change the drops of later tests.
    ~DropsTest() override { StageReference::ConsumableUsedUniqueId = -1; StageReference::Night = false; }

    eng::GameObject* PickableTemplate(const std::string& name) {
        eng::GameObject* t = MakeObject(name);
        t->SetActive(false);
        t->tag = "Pickable";
        auto* body = t->AddComponent<eng::Rigidbody2D>();
        // With gravity a drop would sink, and the checks on exact resting positions would fail.
        body->gravityScale = 0.0f;
        t->AddComponent<PickableItem>();
        return t;
    }

    static ItemDrop Row(int uniqueId, int probability) {
        ItemDrop row;
        // Level 1, id 0 and an amount of 1. The limits of 0 to 99 below admit every stage and zone
        // these tests use.
        row.Item = {uniqueId, 1, 0, 1};
        row.Probability = probability;
        row.StageIdRequirement = {0, 99};
        row.ZoneIdRequirement = {0, 99};
        return row;
    }

    // Seeds the stream so the next 1..99 draw is `roll` (found through the engine stream alone).
    static void NextRollIs(int roll) {
        // Tries seeds until the first draw matches. The state is saved before the trial draw and
        // put back, so the next draw gives the same number again. The upper end of Range is
        // excluded, so roll has to lie from 1 to 99; no other value would ever match. Nothing may
        // draw between this call and the drop under test.
        for (int seed = 0;; ++seed) {
            eng::Random::InitState(seed);
            const eng::Random::State s = eng::Random::state();
            if (eng::Random::Range(1, 100) == roll) {
                eng::Random::SetState(s);
                return;
            }
        }
    }

    std::multiset<int> Dropped() const {
        std::multiset<int> ids;
        // Templates carry the same tag but are inactive, as are despawned drops, so neither is
        // counted. A multiset keeps two drops with the same id apart.
        for (eng::GameObject* g : eng::GameObject::FindGameObjectsWithTag("Pickable")) {
            ids.insert(g->GetComponent<PickableItem>()->Pack.UniqueId);
        }
        return ids;
    }
    void ClearDrops() {
        for (eng::GameObject* g : eng::GameObject::FindGameObjectsWithTag("Pickable")) eng::Pool::Despawn(g);
    }

    void Carry(ConsumableType type) {
        // The id in use, the inventory entry and the listed identity all have to name 10001 for
        // the consumable to count as carried.
        StageReference::ConsumableUsedUniqueId = 10001;
        Manager()->ActivePlayerData.AddItemToInventory(CollectibleItem{10001, CollectibleType::Consumable, 1, 0},
                                                       CollectibleType::Consumable);
        eng::GameObject* holder = MakeObject("Consumables");
        // Inactive until the identity is listed, so the manager finds it when it starts.
        holder->SetActive(false);
        holder->AddComponent<ConsumableManager>()->ConsumableIdentities.push_back(ConsumableIdentity{10001, type, 20, {}});
        holder->SetActive(true);
    }

    EntityDatabase* database = nullptr;
    GeneralObjectManager* objects = nullptr;
    ItemCollector* collector = nullptr;
    ItemDropper* dropper = nullptr;
};

TEST(InclusiveDrawTest, BothEndsIncludedAndAnInvertedRangeGivesItsStart) {
    eng::Random::InitState(7);
    EXPECT_EQ(InclusiveDraw::Range(5, 2), 5);
    EXPECT_EQ(InclusiveDraw::Range(4, 4), 4);
    std::set<int> seen;
    // The fixed seed gives the same 200 draws on each run, ample for all three values to turn up.
    for (int i = 0; i < 200; ++i) seen.insert(InclusiveDraw::Range(1, 3));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // The top of the int range is reachable and nothing overflows.
    std::set<int> top;
    for (int i = 0; i < 200; ++i) top.insert(InclusiveDraw::Range(INT_MAX - 1, INT_MAX));
    EXPECT_EQ(top, (std::set<int>{INT_MAX - 1, INT_MAX}));
    for (int i = 0; i < 50; ++i) {
        // This range holds 2^32 values, one more than a 32-bit unsigned number can express.
        const int v = InclusiveDraw::Range(INT_MIN, INT_MAX);
        EXPECT_GE(v, INT_MIN);
    }
}

TEST_F(DropsTest, OneRollServesTheWholeTable) {
    dropper->ItemDropList = {Row(kRune, 30), Row(kOtherRune, 60)};
    const struct {
        int roll;
        // A row drops when its probability is not below the roll: 20 passes both 30 and 60, 45
        // passes only 60, and 70 passes neither.
        std::multiset<int> expected;
    } cases[] = {{20, {kRune, kOtherRune}}, {45, {kOtherRune}}, {70, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        NextRollIs(c.roll);
        dropper->DropItem(false);
        EXPECT_EQ(Dropped(), c.expected);
        ClearDrops();
    }
    // The two ends: 100 passes even the highest roll of 99, and 0 fails even the lowest roll of 1.
    dropper->ItemDropList = {Row(kRune, 100), Row(kOtherRune, 0)};
    NextRollIs(99);
    dropper->DropItem(false);
    EXPECT_EQ(Dropped(), (std::multiset<int>{kRune}));
    ClearDrops();
    NextRollIs(1);
    dropper->DropItem(false);
    EXPECT_EQ(Dropped(), (std::multiset<int>{kRune}));
}

TEST_F(DropsTest, AMaterialGainsTheStageAndZoneBonus) {
    stage->ZoneId = 1;
    stage->StageId = 2;
    Begin();
    log.Clear();
    // 0 + 2 + 6 x 1 - 0 = 8: a roll of 8 drops it, 9 does not; a rune gets no bonus.
    dropper->ItemDropList = {Row(kMaterial, 0), Row(kRune, 0)};
    NextRollIs(8);
    dropper->DropItem(false);
    EXPECT_EQ(Dropped(), (std::multiset<int>{kMaterial}));
    ClearDrops();
    NextRollIs(9);
    dropper->DropItem(false);
    EXPECT_TRUE(Dropped().empty());
}

TEST_F(DropsTest, RowsOutsideTheZoneStageOrNightAreSkipped) {
    stage->ZoneId = 1;
    stage->StageId = 2;
    Begin();
    log.Clear();
    // A probability of 100 passes any roll, so no seeding is needed and only the limits decide.
    ItemDrop wrongStage = Row(kRune, 100);
    wrongStage.StageIdRequirement = {3, 5};
    ItemDrop wrongZone = Row(kRune, 100);
    wrongZone.ZoneIdRequirement = {2, 2};
    ItemDrop night = Row(kOtherRune, 100);
    night.NightOnly = true;
    ItemDrop exact = Row(kMaterial, 100);
    // The run is at zone 1, stage 2. Limits of exactly {2, 2} and {1, 1} let the row through, so
    // both ends of a limit count as inside.
    exact.StageIdRequirement = {2, 2};
    exact.ZoneIdRequirement = {1, 1};
    dropper->ItemDropList = {wrongStage, wrongZone, night, exact};
    dropper->DropItem(false);
    EXPECT_EQ(Dropped(), (std::multiset<int>{kMaterial}));
    ClearDrops();
    StageReference::Night = true;
    dropper->DropItem(false);
    EXPECT_EQ(Dropped(), (std::multiset<int>{kOtherRune, kMaterial}));
}

TEST_F(DropsTest, MoneyDoublesWithDoubleGoldAndGainsHalfWithTheDamageCap) {
    Begin();
    log.Clear();
    // Equal ends fix the draw at 10, so double gold has to give 20.
    dropper->SetDrop({}, {10, 10});
    level->DoubleGold = true;
    dropper->DropItem(false);
    EXPECT_EQ(collector->CollectedMoney, 20);

    // Switched off again, so that the two bonuses are not mixed in the cases below.
    level->DoubleGold = false;
    Carry(ConsumableType::DamageCap);
    const struct {
        int drawn, added;
    } cases[] = {{15, 22}, {13, 20}};  // 22.5 and 19.5 to the even neighbour
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawn);
        collector->CollectedMoney = 0;
        dropper->SetDrop({}, {c.drawn, c.drawn});
        dropper->DropItem(false);
        EXPECT_EQ(collector->CollectedMoney, c.added);
    }
}

TEST_F(DropsTest, AnUnsetMoneyRangeComesFromTheStageOnce) {
    stage->MoneyDropRange = {7, 7};
    Begin();
    log.Clear();
    EXPECT_FALSE(dropper->MoneyDropHasSet());
    dropper->DropItem(false);
    EXPECT_EQ(collector->CollectedMoney, 7);
    EXPECT_TRUE(dropper->MoneyDropHasSet());
    // The first drop stored 7 to 7 in the dropper itself, so this change comes too late: 7 + 7 =
    // 14.
    stage->MoneyDropRange = {50, 50};
    dropper->DropItem(false);
    EXPECT_EQ(collector->CollectedMoney, 14);
}

TEST_F(DropsTest, WithoutAStageRunAnUnsetRangeIsNothingAndASetOneStays) {
    // With no run to ask, the range counts as set from now on but yields nothing. A range given
    // through SetDrop afterwards still applies.
    dropper->DropItem(false);
    EXPECT_EQ(collector->CollectedMoney, 0);
    EXPECT_TRUE(dropper->MoneyDropHasSet());
    dropper->SetDrop({}, {4, 4});
    dropper->DropItem(false);
    EXPECT_EQ(collector->CollectedMoney, 4);
}

TEST_F(DropsTest, HealthOrbsFallAtTheParentOneOrTwoWithAmountThree) {
    eng::GameObject* root = MakeObject("Slime Root");
    root->transform().SetPosition({3.0f, 2.0f, 0.0f});
    dropper->transform().SetParent(&root->transform());
    // Puts the dropper at (4, 2) in the world, so orbs found at (3, 2) must have taken the root's
    // position.
    dropper->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    dropper->HPDropProb = 0;  // every roll of 1..99 exceeds it
    dropper->DropItem(true);
    EXPECT_TRUE(eng::GameObject::FindGameObjectsWithTag("Orb").empty());

    dropper->HPDropProb = 100;
    // The amount is an upper end that is not itself reached: 3 gives one or two orbs. Forty drops
    // leave ample chance for both counts to appear.
    dropper->HPDropAmount = 3;
    std::set<size_t> counts;
    for (int i = 0; i < 40; ++i) {
        dropper->DropItem(true);
        auto orbs = eng::GameObject::FindGameObjectsWithTag("Orb");
        counts.insert(orbs.size());
        for (eng::GameObject* o : orbs) {
            EXPECT_EQ(o->transform().position(), eng::Vector3(3.0f, 2.0f, 0.0f));
            // Cleared in each round, or the next count would include these orbs.
            eng::Pool::Despawn(o);
        }
    }
    EXPECT_EQ(counts, (std::set<size_t>{1, 2}));
}

TEST_F(DropsTest, ADropWithDirectionNoneStaysPut) {
    dropper->ItemDropList = {Row(kRune, 100)};
    dropper->ItemDropDirection = ItemDropper::DropDirection::None;
    // The dropper stands at the origin, so this offset alone puts the drop at (0, 1).
    dropper->SpawnRelativePos = {0.0f, 1.0f, 0.0f};
    dropper->DropItem(false);
    PickableItem* drop = dropper->LastPickable();
    ASSERT_NE(drop, nullptr);
    RunFor(0.5f);
    EXPECT_EQ(drop->transform().position(), eng::Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(drop->gameObject().GetComponent<eng::Rigidbody2D>()->velocity, eng::Vector2(0.0f, 0.0f));
}

// A walkable box around (0, 0) of 10 x 6: the drop must stay in x -4..4 and y -2.5..2.
TEST_F(DropsTest, AFlightStopsInsideTheInsetRoundArea) {
    MakeManagers();
    Begin();
    eng::GameObject* floorHolder = MakeObject("Walkable Floor");
    auto* floors = floorHolder->AddComponent<WalkableFloor>();
    auto* floor = MakeObject("Floor 0")->AddComponent<Floor>();
    // Centre and size, so the box spans x -5..5 and y -3..3. The area for drops lies 1 inside the
    // left, right and top edges and 0.5 inside the bottom one.
    floor->WalkableArea = eng::Bounds({0.0f, 0.0f, 0.0f}, {10.0f, 6.0f, 0.0f});
    floors->FloorList.emplace_back(floor);
    log.Clear();

    // Starts 0.5 from the right limit of 4 and 0.2 from the top limit of 2, close enough for the
    // flight to reach both.
    dropper->transform().SetPosition({3.5f, 1.8f, 0.0f});
    dropper->ItemDropList = {Row(kRune, 100)};
    dropper->ItemDropDirection = ItemDropper::DropDirection::Right;
    dropper->DropItem(false);
    PickableItem* drop = dropper->LastPickable();
    ASSERT_NE(drop, nullptr);
    // No frame has run since the drop, so this is the flight that gets played.
    drop->SetDirection(2.0f, 2.0f, 2.0f, 2.0f);  // up and to the right, into both edges
    RunFor(3.0f);
    const eng::Vector3 p = drop->transform().position();
    // It flew into the right and top edges and was held there.
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FALSE(drop->Flight().Moving());
    // Stopped on both axes, the body rests instead of drifting on.
    EXPECT_EQ(drop->gameObject().GetComponent<eng::Rigidbody2D>()->velocity, eng::Vector2(0.0f, 0.0f));
}

TEST_F(DropsTest, WithoutAWalkableFloorTheFlightIsNotClamped) {
    dropper->transform().SetPosition({30.0f, 20.0f, 0.0f});
    dropper->ItemDropList = {Row(kRune, 100)};
    dropper->ItemDropDirection = ItemDropper::DropDirection::None;
    dropper->DropItem(false);
    PickableItem* drop = dropper->LastPickable();
    ASSERT_NE(drop, nullptr);
    // (30, 20) is far outside the area used in the test above. With no floor to hold it and no
    // direction to fly in, the drop has to stay exactly there.
    RunFor(0.2f);
    EXPECT_EQ(drop->transform().position(), eng::Vector3(30.0f, 20.0f, 0.0f));
}

// A "Player" object that is not a fighter; enough to touch pickables.
eng::Collider2D& Toucher(eng::GameObject* o) {
    o->tag = "Player";
    return *o->AddComponent<eng::BoxCollider2D>();
}

TEST_F(DropsTest, APickUpDrawsLevelThenIdThenAmount) {
    Begin();
    level->ItemDropLevel = {3, 5};
    log.Clear();
    auto* pickable = eng::Pool::Spawn(*objects->PickableDropItem->GetComponent<PickableItem>(), {0.0f, 0.0f, 0.0f});
    // The flags make all three parts random: the level from the run's 3 to 5, the id from 10 to
    // 11, the amount from 4 to 6. The pack's own 1, 0 and 1 are replaced.
    pickable->SetItem({kRune, 1, 0, 1}, true, true, {10, 11}, true, {4, 6});
    eng::Random::InitState(11);
    // The same scaling as a hand draw: from + (u x span) / 2^32.
    auto draw = [](int from, int span) {
        // The product needs 64 bits. For example, u = 2^31 with a span of 3 gives 1.5, cut to 1,
        // so a start of 3 becomes 4.
        return from + static_cast<int>((static_cast<std::uint64_t>(eng::Random::NextUInt()) * span) >> 32);
    };
    // The span counts the values, so 3 to 5 has a span of 3. The initialisers run from left to
    // right, which fixes the order the pickup must follow.
    const int lvl = draw(3, 3), id = draw(10, 2), amount = draw(4, 3);
    // Back to the same seed, so the pickup meets the numbers just drawn; one extra draw or another
    // order would change the pack.
    eng::Random::InitState(11);
    pickable->OnTriggerEnter2D(Toucher(MakeObject("Picker")));
    ASSERT_EQ(collector->CollectedItemPackList.size(), 1u);
    EXPECT_EQ(collector->CollectedItemPackList[0], (ItemPack{kRune, lvl, id, amount}));
    EXPECT_FALSE(pickable->gameObject().activeSelf());
}

TEST_F(DropsTest, WithoutAStageRunARandomLevelIsThePacksOwn) {
    auto* pickable = eng::Pool::Spawn(*objects->PickableDropItem->GetComponent<PickableItem>(), {0.0f, 0.0f, 0.0f});
    // A random level is asked for, but without a run there is no level range to draw from, so the
    // pack's 7 stands.
    pickable->SetItem({kRune, 7, 2, 3}, true, false, {}, false, {});
    pickable->OnTriggerEnter2D(Toucher(MakeObject("Picker")));
    ASSERT_EQ(collector->CollectedItemPackList.size(), 1u);
    EXPECT_EQ(collector->CollectedItemPackList[0], (ItemPack{kRune, 7, 2, 3}));
}

TEST_F(DropsTest, AnUnknownPickableWarnsAndStays) {
    auto* pickable = eng::Pool::Spawn(*objects->PickableDropItem->GetComponent<PickableItem>(), {0.0f, 0.0f, 0.0f});
    pickable->SetItem({999, 1, 0, 1}, false, false, {}, false, {});
    pickable->OnTriggerEnter2D(Toucher(MakeObject("Picker")));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Pickable not found in database"));
    EXPECT_TRUE(collector->CollectedItemPackList.empty());
    // A pickable that could not be filed stays in the scene instead of vanishing uncollected.
    EXPECT_TRUE(pickable->gameObject().activeSelf());
}

TEST_F(DropsTest, ANonPlayerDoesNotPickUpAndAPlayerWithoutFighterGetsNoSparkle) {
    // A template is supplied, so the missing sparkle at the end is due to the toucher having no
    // fighter and not to a missing prefab.
    objects->PickupParticle = MakeObject("Sparkle");
    objects->PickupParticle->SetActive(false);
    auto* pickable = eng::Pool::Spawn(*objects->PickableDropItem->GetComponent<PickableItem>(), {0.0f, 0.0f, 0.0f});
    pickable->SetItem({kRune, 1, 0, 1}, false, false, {}, false, {});
    eng::GameObject* rock = MakeObject("Rock");
    // The rock has no Player tag and is ignored, which leaves the same pickable for the next
    // toucher.
    pickable->OnTriggerEnter2D(*rock->AddComponent<eng::BoxCollider2D>());
    EXPECT_TRUE(collector->CollectedItemPackList.empty());
    pickable->OnTriggerEnter2D(Toucher(MakeObject("Picker")));
    EXPECT_EQ(collector->CollectedItemPackList.size(), 1u);
    EXPECT_EQ(objects->LastSpawned(), nullptr);
}

TEST_F(DropsTest, AnOrbTouchedByAPlayerWithoutFighterStays) {
    auto* orb = eng::Pool::Spawn(*objects->PickableHPDrop->GetComponent<PickableOrb>(), {0.0f, 0.0f, 0.0f});
    orb->Effect = 50;
    // An item goes to the collector and needs no fighter, but an orb's effect does, so the orb is
    // not used up here.
    orb->OnTriggerEnter2D(Toucher(MakeObject("Picker")));
    EXPECT_TRUE(orb->gameObject().activeSelf());
}

TEST_F(DropsTest, AKeyItemLockShowsOnlyToAnOwnerAtLevelOne) {
    PlayerData& player = Manager()->ActivePlayerData;
    player.AddItemToInventory(CollectibleItem{kMaterial, CollectibleType::Others, 2, 0}, CollectibleType::Others);
    auto lockedObject = [this](int uniqueId) {
        eng::GameObject* o = MakeObject("Gate");
        // Inactive until the id is set: the lock decides on activation and switches its object off
        // when the key is missing, so activeSelf gives the answer at once.
        o->SetActive(false);
        o->AddComponent<KeyItemLock>()->KeyItemUniqueId = uniqueId;
        o->SetActive(true);
        return o->activeSelf();
    };
    EXPECT_FALSE(lockedObject(kMaterial));  // owned only at level 2
    player.AddItemToInventory(CollectibleItem{kRune, CollectibleType::Others, 1, 0}, CollectibleType::Others);
    EXPECT_TRUE(lockedObject(kRune));
}

}  // namespace
}  // namespace game::testing
