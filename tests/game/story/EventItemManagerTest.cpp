/*
 * Checks that event items are counted for each registration and not for each item, and that a
 * collection goes to the first registration of that item.
 */
#include <gtest/gtest.h>

#include "game/story/EventItemData.h"
#include "game/story/EventItemManager.h"
#include "tests/game/GameFixture.h"

namespace game::testing {
namespace {

class EventItemManagerTest : public GameFixture {};

TEST_F(EventItemManagerTest, RegistrationsHaveTheirOwnCountersAndCollectionsCountOnTheFirst) {
    EventItemData lantern;
    lantern.ItemUniqueId = 70001;
    lantern.CharacterId = {"Slime"};
    EventItemData mask;
    mask.ItemUniqueId = 70002;
    EXPECT_EQ(lantern.MaxSpawn, 1);

    EventItemManager* manager = EventItemManager::Instance();
    manager->AddEventItem(lantern);
    manager->AddEventItem(mask);
    // The list keeps this as a third entry with counters of its own and does not merge it with the
    // first.
    manager->AddEventItem(lantern);  // a second registration of the same item
    ASSERT_EQ(manager->EventItemDropList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(manager->SpawnedAmount(i), 0);
        EXPECT_EQ(manager->CollectedAmount(i), 0);
    }

    manager->AddAmount(lantern);
    manager->AddAmount(lantern);
    manager->AddAmount(mask);
    // Both lantern collections land on entry 0, giving 2, 1 and 0 for the three entries.
    EXPECT_EQ(manager->CollectedAmount(0), 2);
    EXPECT_EQ(manager->CollectedAmount(1), 1);
    EXPECT_EQ(manager->CollectedAmount(2), 0);

    EventItemData unknown;
    // An item that was never registered leaves the counts as they were.
    manager->AddAmount(unknown);
    EXPECT_EQ(manager->CollectedAmount(0), 2);
    EXPECT_EQ(manager->CollectedAmount(1), 1);
    EXPECT_EQ(manager->SpawnedAmount(0), 0);  // nothing raises the spawn counter
}

}  // namespace
}  // namespace game::testing
