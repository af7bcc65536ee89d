/*
 * Checks how ConsumableManager turns the carried consumable into an in-use type and an effect
 * factor. Each test first puts items into the player's inventory, then sets the static carried id
 * and activates a manager holding the test's own identity table. The manager answers for an item
 * only if its id is carried, held in the inventory and listed in the table. If one of these is
 * absent, the type query is false and the factor is 0.
 */
#include <gtest/gtest.h>

#include "game/progression/ConsumableManager.h"
#include "game/stages/StageReference.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

class ConsumableManagerTest : public SaveFixture {
protected:
    // The level can vary because ownership is matched by id at any level; the variant stays 0.
    void Own(int uniqueId, int level = 1) {
        Manager()->ActivePlayerData.AddItemToInventory(CollectibleItem{uniqueId, CollectibleType::Consumable, level, 0},
                                                       CollectibleType::Consumable);
    }
    ConsumableManager* Make(int carried, std::vector<ConsumableIdentity> table) {
        // The carried id and the table are both set before the object is activated, so whatever
        // the component reads on being enabled is already in place.
        StageReference::ConsumableUsedUniqueId = carried;
        eng::GameObject* holder = MakeObject("Consumables");
        holder->SetActive(false);
        auto* m = holder->AddComponent<ConsumableManager>();
        m->ConsumableIdentities = std::move(table);
        holder->SetActive(true);
        return m;
    }
};

TEST_F(ConsumableManagerTest, TheCarriedConsumableAnswersByTypeWithItsFactor) {
    struct Row {
        ConsumableType type;
        int effect;
        float factor;
    };
    // The factor depends on the type. MaxHPUp 20 is a percentage and gives 0.2, while DamageCap 20
    // is passed on as the plain number 20.
    const Row rows[] = {
        {ConsumableType::MaxHPUp, 20, 0.2f},       {ConsumableType::UltimateUp, 50, 0.5f},
        {ConsumableType::EmergencyHeal, 30, 0.3f}, {ConsumableType::LastChance, 50, 0.5f},
        {ConsumableType::DamageCap, 20, 20.0f},    {ConsumableType::UltimateMax, 1, 1.0f},
        {ConsumableType::AntiBurn, 3, 3.0f},       {ConsumableType::LockSoulEssence, 0, 0.0f},
    };
    Own(10001);
    for (const Row& row : rows) {
        SCOPED_TRACE(ConsumableManager::ConsumableTypeName(row.type));
        ConsumableManager* m = Make(10001, {{10001, row.type, row.effect, {}}});
        EXPECT_TRUE(m->IsUseItem(row.type));
        // AntiPoison has no row here, so a match would mean the type is not compared.
        EXPECT_FALSE(m->IsUseItem(ConsumableType::AntiPoison));
        EXPECT_FLOAT_EQ(m->GetEffectFactor(), row.factor);
        m->StopItemUse();
        EXPECT_FALSE(m->IsUseItem(row.type));
        // The factor does not look at the in-use flag.
        EXPECT_FLOAT_EQ(m->GetEffectFactor(), row.factor);
        // Each row makes its own manager, so the old one goes at once and two never live side by
        // side.
        eng::DestroyImmediate(&m->gameObject());
    }
}

TEST_F(ConsumableManagerTest, NothingCarriedOrNotInTheTableIsNeverInUse) {
    Own(10001);
    // Id 10001 is owned and listed, so only the carried id of -1 can make these answers negative.
    ConsumableManager* none = Make(-1, {{10001, ConsumableType::MaxHPUp, 20, {}}});
    EXPECT_FALSE(none->IsUseItem(ConsumableType::MaxHPUp));
    EXPECT_FLOAT_EQ(none->GetEffectFactor(), 0.0f);
    eng::DestroyImmediate(&none->gameObject());
    ConsumableManager* empty = Make(10001, {});
    EXPECT_FALSE(empty->IsUseItem(ConsumableType::MaxHPUp));
    EXPECT_FLOAT_EQ(empty->GetEffectFactor(), 0.0f);
}

TEST_F(ConsumableManagerTest, AnIdTheInventoryNoLongerHoldsCountsAsNotInTheTable) {
    Own(10002);  // another consumable
    // The carried id is in the table but not in the inventory, so the factor is 0 and not 0.2.
    ConsumableManager* m = Make(10001, {{10001, ConsumableType::MaxHPUp, 20, {}}});
    EXPECT_FALSE(m->IsUseItem(ConsumableType::MaxHPUp));
    EXPECT_FLOAT_EQ(m->GetEffectFactor(), 0.0f);
    eng::DestroyImmediate(&m->gameObject());

    Own(10001, 3);  // any level counts
    ConsumableManager* owned = Make(10001, {{10001, ConsumableType::MaxHPUp, 20, {}}});
    EXPECT_TRUE(owned->IsUseItem(ConsumableType::MaxHPUp));
    EXPECT_FLOAT_EQ(owned->GetEffectFactor(), 0.2f);
}

TEST_F(ConsumableManagerTest, TheFirstEntryOfAnIdWins) {
    Own(10002);
    // Both entries share id 10002. The first gives 40 / 100 = 0.4; the second would give 0.1.
    ConsumableManager* m =
        Make(10002, {{10002, ConsumableType::LastChance, 40, {}}, {10002, ConsumableType::MaxHPUp, 10, {}}});
    EXPECT_TRUE(m->IsUseItem(ConsumableType::LastChance));
    EXPECT_FALSE(m->IsUseItem(ConsumableType::MaxHPUp));
    EXPECT_FLOAT_EQ(m->GetEffectFactor(), 0.4f);
}

TEST_F(ConsumableManagerTest, StopItemUseWithoutAKnightOnlyEndsTheUse) {
    Own(10001);
    ConsumableManager* m = Make(10001, {{10001, ConsumableType::LastChance, 50, {}}});
    // The test body places no knight, so the call must manage without one and still end the use.
    m->StopItemUse();
    EXPECT_FALSE(m->IsUseItem(ConsumableType::LastChance));
}

}  // namespace
}  // namespace game::testing
