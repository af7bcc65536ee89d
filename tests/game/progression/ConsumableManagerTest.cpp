#include <gtest/gtest.h>

#include "game/progression/ConsumableManager.h"
#include "game/stages/StageReference.h"
#include "tests/game/GameFixture.h"

namespace game::testing {
namespace {

class ConsumableManagerTest : public GameFixture {
protected:
    ConsumableManager* Make(int carried, std::vector<ConsumableIdentity> table) {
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
    const Row rows[] = {
        {ConsumableType::MaxHPUp, 20, 0.2f},     {ConsumableType::UltimateUp, 50, 0.5f},
        {ConsumableType::EmergencyHeal, 30, 0.3f}, {ConsumableType::LastChance, 50, 0.5f},
        {ConsumableType::DamageCap, 20, 20.0f},  {ConsumableType::UltimateMax, 1, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        ConsumableManager* m = Make(10001, {{10001, row.type, row.effect, {}}});
        EXPECT_TRUE(m->IsUseItem(row.type));
        EXPECT_FALSE(m->IsUseItem(ConsumableType::AntiPoison));
        EXPECT_FLOAT_EQ(m->GetEffectFactor(), row.factor);
        m->StopItemUse();
        EXPECT_FALSE(m->IsUseItem(row.type));
        eng::DestroyImmediate(&m->gameObject());
    }
}

TEST_F(ConsumableManagerTest, NothingCarriedOrNotInTheTableIsNeverInUse) {
    ConsumableManager* none = Make(-1, {{10001, ConsumableType::MaxHPUp, 20, {}}});
    EXPECT_FALSE(none->IsUseItem(ConsumableType::MaxHPUp));
    EXPECT_FLOAT_EQ(none->GetEffectFactor(), 0.0f);
    eng::DestroyImmediate(&none->gameObject());
    ConsumableManager* empty = Make(10001, {});
    EXPECT_FALSE(empty->IsUseItem(ConsumableType::MaxHPUp));
}

TEST_F(ConsumableManagerTest, TheFirstEntryOfAnIdWins) {
    ConsumableManager* m =
        Make(10002, {{10002, ConsumableType::LastChance, 40, {}}, {10002, ConsumableType::MaxHPUp, 10, {}}});
    EXPECT_TRUE(m->IsUseItem(ConsumableType::LastChance));
    EXPECT_FLOAT_EQ(m->GetEffectFactor(), 0.4f);
}

}  // namespace
}  // namespace game::testing
