/*
 * Checks passive bonuses from the bare arithmetic up to the screen that lists them. The rule tests
 * call PassiveBonus directly: how often a set of affinity totals covers the requirements, and what
 * the authored values become at that multiple. The fixture tests build equipment, bonus manager
 * and, on request, a stats panel, then equip runes. A change of equipment leads the manager to
 * evaluate its list and write the scaled values back into the equipment totals, which the tests
 * read at once without stepping. The manager also supplies the description text and the pooled
 * rows of the info panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/CharacterEquipment.h"
#include "game/progression/CharacterEquipmentUI.h"
#include "game/progression/PassiveBonus.h"
#include "game/progression/PassiveBonusDescription.h"
#include "game/progression/PassiveBonusManager.h"
#include "tests/game/GameFixture.h"

namespace {

using eng::GameObject;
using eng::Text;
using game::CharacterEquipment;
using game::PassiveBonus;
using game::PassiveBonusManager;
using game::PassiveBonusValues;
using game::Rune;
using game::StatusEffectInEquipment;
using game::StatusEffectType;

// The five numbers go in the order life, knowledge, courage, endurance, control, which is also the
// order of Affinities and of the rule functions. All are ints, so a swapped pair still compiles.
// The percentage is set to 100 because at 0 health, strength, defense and both critical values
// scale to 0.
PassiveBonus Requiring(int life, int knowledge, int courage, int endurance, int control) {
    PassiveBonus b;
    b.LifeAffRequirement = life;
    b.KnowledgeAffRequirement = knowledge;
    b.CourageAffRequirement = courage;
    b.EnduranceAffRequirement = endurance;
    b.ControlAffRequirement = control;
    b.MultiplyValuePercent = 100;
    return b;
}

// Equipping such a rune in an empty equipment makes these numbers the affinity totals that the
// bonuses are measured against.
Rune Affinities(int life, int knowledge, int courage, int endurance, int control) {
    Rune r;
    r.LifeAff = life;
    r.KnowledgeAff = knowledge;
    r.CourageAff = courage;
    r.EnduranceAff = endurance;
    r.ControlAff = control;
    return r;
}

TEST(PassiveBonusRules, MultipleOfTheRequirements) {
    struct Case {
        std::string what;
        PassiveBonus bonus;
        std::vector<int> totals;  // life, knowledge, courage, endurance, control
        int multiple;
        bool fulfilled;
    };
    // The multiple is the least whole quotient of total and requirement over the requirements
    // above 0, never below 0, and 1 if there are none. For 4 life and 3 courage, totals of 9 and 5
    // give 2 and 1, hence 1. Being fulfilled is a separate test that compares all five totals:
    // with requirements -2 and 2, totals -9 and 7 give the multiple 7 / 2 = 3, yet -9 is below -2,
    // so the bonus is not met.
    const std::vector<Case> cases = {
        {"no requirement", Requiring(0, 0, 0, 0, 0), {0, 0, 0, 0, 0}, 1, true},
        {"no requirement, a total below 0", Requiring(0, 0, 0, 0, 0), {0, -1, 0, 0, 0}, 1, false},
        {"twice over", Requiring(4, 0, 3, 0, 0), {9, 0, 6, 0, 0}, 2, true},
        {"the least quotient", Requiring(4, 0, 3, 0, 0), {9, 0, 5, 0, 0}, 1, true},
        {"not reached", Requiring(4, 0, 3, 0, 0), {3, 0, 9, 0, 0}, 0, false},
        {"negative total", Requiring(4, 0, 0, 0, 0), {-5, 0, 0, 0, 0}, 0, false},
        {"negative requirement takes no part", Requiring(-2, 2, 0, 0, 0), {-9, 7, 0, 0, 0}, 3, false},
        {"every affinity", Requiring(1, 2, 3, 4, 5), {10, 10, 10, 10, 10}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto& t = c.totals;
        EXPECT_EQ(c.bonus.RequirementMultiplyOf(t[0], t[1], t[2], t[3], t[4]), c.multiple);
        EXPECT_EQ(c.bonus.RequirementFulfilled(t[0], t[1], t[2], t[3], t[4]), c.fulfilled);
    }
}

TEST(PassiveBonusRules, ScalingByMultipleGapAndPercent) {
    // MaxMultiple is left at its default, which caps the equipped bonus in a later test at 1.
    // ValuesFor still scales to the 2 and 3 passed here, so the cap has to be applied before the
    // call.
    PassiveBonus b = Requiring(1, 0, 0, 0, 0);
    b.BonusHealth = 10;
    b.BonusEnergy = 10;
    b.BonusSpeed = 0.5f;
    b.BonusStrength = 5;
    b.BonusDefense = 3;
    b.BonusCriticalRate = 5;
    b.BonusCriticalMultiplier = 10;
    b.BonusUltimateSkillValue = 10.0f;
    b.BonusDashRecoverValue = 0.25f;
    struct Case {
        std::string what;
        int percent, gap, n;
        PassiveBonusValues expected;
    };
    // The expected values stand in the order health, energy, speed, strength, defense, critical
    // rate, critical multiplier, ultimate, dash recovery. Only health and the critical multiplier
    // use k; the others scale with n. Energy ignores the percentage, which is why it stays -20 at
    // 150 and at 0. The ultimate value is divided by the percentage, so 0 needs a case of its own
    // and leaves the authored 10.
    const std::vector<Case> cases = {
        // H = (10 x 100) / 50 x k, E = 10 / 100 x -200 x n, U = 10 / 100 x n.
        {"P 100, G 0, n 1", 100, 0, 1, {20, -20, 0.5f, 5, 3, 5, 10, 0.1f, 0.25f}},
        // k = n - floor(0.5 n^0) = 2.
        {"P 100, G 0, n 2", 100, 0, 2, {40, -40, 1.0f, 10, 6, 10, 20, 0.2f, 0.5f}},
        // 450 / 100 = 4.5 -> 4 and 750 / 100 = 7.5 -> 8 (halves to even); H 1500 / 50 = 30.
        {"P 150, G 0, n 1", 150, 0, 1, {30, -20, 0.5f, 8, 4, 8, 15, 10.0f / 150.0f, 0.25f}},
        // G 1: odd multiples are scaled; k = 3 - floor(1.5) = 2.
        {"P 100, G 1, n 3", 100, 1, 3, {40, -60, 1.5f, 15, 9, 15, 20, 0.3f, 0.75f}},
        {"P 100, G 1, n 1", 100, 1, 1, {20, -20, 0.5f, 5, 3, 5, 10, 0.1f, 0.25f}},
        {"P 100, G 1, n 2: authored", 100, 1, 2, {10, 10, 0.5f, 5, 3, 5, 10, 10.0f, 0.25f}},
        // G 2, n 2: k = 2 - floor(0.5 x 4) = 0.
        {"P 100, G 2, n 2", 100, 2, 2, {0, -40, 1.0f, 10, 6, 10, 0, 0.2f, 0.5f}},
        {"P 0: ultimate unscaled", 0, 0, 1, {0, -20, 0.5f, 0, 0, 0, 0, 10.0f, 0.25f}},
        {"negative gap counts as 0", 100, -1, 2, {40, -40, 1.0f, 10, 6, 10, 20, 0.2f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One bonus object serves all rows. Both fields are set anew each time, so no row inherits
        // the percentage or gap of the row before.
        b.MultiplyValuePercent = c.percent;
        b.MultipleGap = c.gap;
        const PassiveBonusValues v = b.ValuesFor(c.n);
        EXPECT_EQ(v.Health, c.expected.Health);
        EXPECT_EQ(v.Energy, c.expected.Energy);
        EXPECT_FLOAT_EQ(v.Speed, c.expected.Speed);
        EXPECT_EQ(v.Strength, c.expected.Strength);
        EXPECT_EQ(v.Defense, c.expected.Defense);
        EXPECT_EQ(v.CriticalRate, c.expected.CriticalRate);
        EXPECT_EQ(v.CriticalMultiplier, c.expected.CriticalMultiplier);
        EXPECT_FLOAT_EQ(v.UltimateSkill, c.expected.UltimateSkill);
        EXPECT_FLOAT_EQ(v.DashRecover, c.expected.DashRecover);
    }
}

class PassiveBonusTest : public game::testing::GameFixture {
protected:
    // The language is state shared by all tests in the process, and one test below switches it.
    // Resetting before and after keeps the texts independent of the order in which tests run.
    PassiveBonusTest() { eng::Localization::Reset(); }
    ~PassiveBonusTest() override { eng::Localization::Reset(); }

    // The scene's order: totals, then the bonus manager, then the stats panel.
    void Build(std::vector<PassiveBonus> bonuses, bool withPanel = false) {
        // The equipment comes first because both the manager and the stats panel need a pointer to
        // it. The order of enabling matters too: the manager has to react to a change before the
        // panel does, or the panel would show totals without the bonus.
        GameObject* eo = MakeObject("Equipment");
        equipment = eo->AddComponent<CharacterEquipment>();
        GameObject* mo = MakeObject("Passive Bonus");
        // Inactive while it is wired: a manager that is enabled without Equipment logs a warning
        // and evaluates nothing, and the first test expects an empty log.
        mo->SetActive(false);
        manager = mo->AddComponent<PassiveBonusManager>();
        manager->PassiveBonusList = std::move(bonuses);
        manager->Equipment = equipment;
        info = MakeObject("Info")->AddComponent<eng::Button>();
        manager->InfoButton = info;
        panel = MakeObject("Description Panel")->AddComponent<eng::RectTransform>();
        manager->DescriptionParent = panel;
        content = MakeObject("Content")->AddComponent<eng::RectTransform>();
        // The rows hang under the content and the content under the panel, so hiding the panel
        // hides the rows with it.
        content->transform().SetParent(&panel->transform());
        manager->BonusDescriptionContent = content;
        manager->BonusDescriptionPrefab = RowTemplate();
        mo->SetActive(true);
        if (withPanel) {
            GameObject* po = MakeObject("Stats");
            // Enabled last, once its Equipment and label are set, so that it comes after the
            // manager.
            po->SetActive(false);
            stats = po->AddComponent<game::CharacterEquipmentUI>();
            stats->Equipment = equipment;
            stats->HPAmount = MakeObject("HP")->AddComponent<Text>();
            po->SetActive(true);
        }
    }

    // Builds the row that the manager copies for each active bonus. The root stays inactive, so
    // the template itself is not shown. Each requirement has a badge object, which can be hidden,
    // and a separate amount text; here they are siblings, so hiding a badge does not hide its
    // amount.
    game::PassiveBonusDescription* RowTemplate() {
        GameObject* root = MakeObject("Bonus Row");
        root->SetActive(false);
        auto* row = root->AddComponent<game::PassiveBonusDescription>();
        auto child = [&](const std::string& name) {
            GameObject* go = MakeObject(name);
            go->transform().SetParent(&root->transform());
            return go;
        };
        row->BonusTitleText = child("Title")->AddComponent<Text>();
        row->BonusDescText = child("Desc")->AddComponent<Text>();
        row->LifeReq = child("Life");
        row->CourageReq = child("Courage");
        row->EnduranceReq = child("Endurance");
        row->KnowledgeReq = child("Knowledge");
        row->ControlReq = child("Control");
        row->LifeAmountText = child("Life Amount")->AddComponent<Text>();
        row->CourageAmountText = child("Courage Amount")->AddComponent<Text>();
        row->EnduranceAmountText = child("Endurance Amount")->AddComponent<Text>();
        row->KnowledgeAmountText = child("Knowledge Amount")->AddComponent<Text>();
        row->ControlAmountText = child("Control Amount")->AddComponent<Text>();
        return row;
    }

    // Rows follow the order of the active bonuses. An index past the end throws from at() instead
    // of reading outside the list.
    game::PassiveBonusDescription* Row(size_t i) {
        return manager->tempDescriptionList().at(i)->GetComponent<game::PassiveBonusDescription>();
    }

    CharacterEquipment* equipment = nullptr;
    PassiveBonusManager* manager = nullptr;
    game::CharacterEquipmentUI* stats = nullptr;
    eng::Button* info = nullptr;
    eng::RectTransform* panel = nullptr;
    eng::RectTransform* content = nullptr;
};

// Needs 4 life and 3 courage and may count up to three times. The runes used below give 9 and 6,
// hence a multiple of 2, which lies under that cap. The poison amount of 55 is deliberately unlike
// any expected result: the amount granted is 10 times the multiple, whatever is authored here.
PassiveBonus Vigour() {
    PassiveBonus b = Requiring(4, 0, 3, 0, 0);
    b.BonusName = "Vigour";
    b.Description = "Runes of life and courage.";
    b.DescriptionBahasa = "Rune kehidupan dan keberanian.";
    b.MaxMultiple = 3;
    b.BonusHealth = 10;
    b.BonusEnergy = 10;
    b.BonusStrength = 5;
    b.BonusSpeed = 0.5f;
    b.BonusUltimateSkillValue = 10.0f;
    b.StatusEffectBonuses = {{StatusEffectType::Poison, true, 55}};
    b.ResistanceBonuses = {StatusEffectType::Freeze};
    return b;
}

TEST_F(PassiveBonusTest, AMetBonusAddsItsScaledValuesAndEffectsAndAnUnmetOneTakesThemBack) {
    Build({Vigour()});
    EXPECT_FALSE(info->gameObject().activeSelf());
    equipment->Equip(Affinities(9, 0, 6, 0, 0), 0);  // n = min(9 / 4, 6 / 3) = 2
    EXPECT_EQ(equipment->MaxHealth, 40);             // (10 x 100) / 50 x 2
    EXPECT_EQ(equipment->MaxEnergy, -40);
    EXPECT_EQ(equipment->Strength, 10);
    EXPECT_FLOAT_EQ(equipment->Speed, 1.0f);
    // 10 / 100 x 2: the total holds a fraction, which the description text turns into 20 %.
    EXPECT_FLOAT_EQ(equipment->UltimateBonusSkillValue, 0.2f);
    // The amount is 10 x 2 = 20, not the authored 55.
    EXPECT_EQ(equipment->StatusEffectList,
              (std::vector<StatusEffectInEquipment>{{StatusEffectType::Poison, true, 20}}));
    EXPECT_EQ(equipment->ResistanceList, std::vector<StatusEffectType>{StatusEffectType::Freeze});
    EXPECT_EQ(manager->activedPassiveBonusIndex(), std::vector<int>{0});
    EXPECT_TRUE(info->gameObject().activeSelf());

    // Evaluating again without a change: the same totals, no drift.
    manager->CheckBonus();
    manager->CheckBonus();
    // Each evaluation has to replace what the previous one added. If it only added, the three
    // evaluations so far would have left 120 health and -120 energy.
    EXPECT_EQ(equipment->MaxHealth, 40);
    EXPECT_EQ(equipment->MaxEnergy, -40);
    EXPECT_FLOAT_EQ(equipment->Speed, 1.0f);
    EXPECT_FLOAT_EQ(equipment->UltimateBonusSkillValue, 0.2f);
    EXPECT_EQ(equipment->StatusEffectList.size(), 1u);

    // The rune was the only source of affinity, so the totals fall to 0 and the bonus is no longer
    // met. What is left must be exactly zero, effects and resistances included, because the rune
    // brought no stats of its own.
    equipment->Unequip(0);
    EXPECT_EQ(equipment->MaxHealth, 0);
    EXPECT_EQ(equipment->MaxEnergy, 0);
    EXPECT_EQ(equipment->Strength, 0);
    EXPECT_FLOAT_EQ(equipment->Speed, 0.0f);
    EXPECT_FLOAT_EQ(equipment->UltimateBonusSkillValue, 0.0f);
    EXPECT_TRUE(equipment->StatusEffectList.empty());
    EXPECT_TRUE(equipment->ResistanceList.empty());
    EXPECT_TRUE(manager->activedPassiveBonusIndex().empty());
    EXPECT_FALSE(info->gameObject().activeSelf());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(PassiveBonusTest, WithoutEquipmentNothingIsEvaluated) {
    GameObject* go = MakeObject("Passive Bonus");
    go->SetActive(false);
    auto* lonely = go->AddComponent<PassiveBonusManager>();
    // A bonus without requirements is met even by totals of 0. The empty list of active bonuses
    // below therefore shows that nothing was evaluated, not that nothing was met.
    lonely->PassiveBonusList = {Requiring(0, 0, 0, 0, 0)};
    go->SetActive(true);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "PassiveBonusManager on 'Passive Bonus' has no Equipment; passive bonuses are not "
                             "evaluated until one is set"));
    // A direct call has to cope with the missing equipment as well, not just the one made on
    // enabling.
    lonely->CheckBonus();
    EXPECT_TRUE(lonely->activedPassiveBonusIndex().empty());
}

TEST_F(PassiveBonusTest, DefaultBonusValuesOfTheWorkedExample) {
    PassiveBonus b = Requiring(1, 0, 0, 0, 0);
    b.BonusHealth = 10;
    b.BonusStrength = 5;
    b.BonusEnergy = 10;
    b.BonusUltimateSkillValue = 10.0f;
    Build({b});
    // Five life against a requirement of one would be a multiple of 5; the cap brings it down to
    // 1, so health is (10 x 100) / 50 x 1 = 20.
    equipment->Equip(Affinities(5, 0, 0, 0, 0), 1);  // capped at MaxMultiple 1
    EXPECT_EQ(equipment->MaxHealth, 20);
    EXPECT_EQ(equipment->Strength, 5);
    EXPECT_EQ(equipment->MaxEnergy, -20);
    EXPECT_FLOAT_EQ(equipment->UltimateBonusSkillValue, 0.1f);
    // The text shows the same scaled values as the totals above, with the ultimate fraction 0.1
    // written as 10 %. Values of 0, such as speed and defense, leave no piece.
    EXPECT_EQ(manager->GetBonusDescription(b), "[Health +20][Energy Refill-20%][Strength +5][Ultimate Damage +10%]");
}

TEST_F(PassiveBonusTest, AnEffectTwoBonusesGrantStaysWhileEitherIsMet) {
    // Both bonuses grant the same poison and the same resistance, and only the second grants
    // blindness. With both met, poison is listed once with 10, not twice and not with 20.
    PassiveBonus life = Requiring(1, 0, 0, 0, 0);
    life.StatusEffectBonuses = {{StatusEffectType::Poison, true, 5}};
    life.ResistanceBonuses = {StatusEffectType::Burn};
    PassiveBonus courage = Requiring(0, 0, 1, 0, 0);
    courage.StatusEffectBonuses = {{StatusEffectType::Poison, true, 5}, {StatusEffectType::Blind, false, 5}};
    courage.ResistanceBonuses = {StatusEffectType::Burn};
    Build({life, courage});
    equipment->Equip(Affinities(1, 0, 0, 0, 0), 0);
    equipment->Equip(Affinities(0, 0, 1, 0, 0), 1);
    EXPECT_EQ(manager->activedPassiveBonusIndex(), (std::vector<int>{0, 1}));
    EXPECT_EQ(equipment->StatusEffectList,
              (std::vector<StatusEffectInEquipment>{{StatusEffectType::Poison, true, 10},
                                                    {StatusEffectType::Blind, false, 10}}));

    equipment->Unequip(0);  // the Life bonus ends; the Courage bonus still grants both
    // Taking away all that the ended bonus had granted would also drop the poison and the
    // resistance that the other one still grants. The index refers to the list given to Build, so
    // the remaining bonus is still number 1.
    EXPECT_EQ(manager->activedPassiveBonusIndex(), std::vector<int>{1});
    EXPECT_EQ(equipment->StatusEffectList,
              (std::vector<StatusEffectInEquipment>{{StatusEffectType::Poison, true, 10},
                                                    {StatusEffectType::Blind, false, 10}}));
    EXPECT_EQ(equipment->ResistanceList, std::vector<StatusEffectType>{StatusEffectType::Burn});
}

TEST_F(PassiveBonusTest, EnablingStartsFromNothingAddedAndTheStatsPanelSeesTheBonus) {
    Build({Vigour()}, true);
    equipment->Equip(Affinities(9, 0, 6, 0, 0), 0);
    // The panel listens after the bonus check: its label already holds the bonus.
    EXPECT_EQ(stats->HPAmount->text(), "40");

    // A second visit: everything is disabled, then enabled in the scene's order and the
    // screen replays the saved rune.
    manager->gameObject().SetActive(false);
    stats->gameObject().SetActive(false);
    // The component alone is switched off and on, before the manager and the panel return, so that
    // they come back to an equipment that is already enabled. This repeats the order used in
    // Build.
    equipment->SetEnabled(false);
    equipment->SetEnabled(true);
    manager->gameObject().SetActive(true);
    stats->gameObject().SetActive(true);
    equipment->Equip(Affinities(9, 0, 6, 0, 0), 0);
    // Health is 40 again, not 80: the bonus of the first visit is not counted a second time, and
    // nothing remembered from it is taken off the new totals.
    EXPECT_EQ(equipment->MaxHealth, 40);
    EXPECT_EQ(equipment->MaxEnergy, -40);
    EXPECT_EQ(manager->activedPassiveBonusIndex(), std::vector<int>{0});
    EXPECT_EQ(equipment->StatusEffectList.size(), 1u);
    EXPECT_EQ(stats->HPAmount->text(), "40");
}

TEST_F(PassiveBonusTest, DescriptionTextPiecesInOrder) {
    PassiveBonus b = Requiring(1, 0, 0, 0, 0);
    b.BonusHealth = 10;
    b.BonusEnergy = 10;
    b.BonusSpeed = 0.5f;
    b.BonusStrength = 5;
    b.BonusDefense = -3;
    b.BonusCriticalRate = 2;
    b.BonusCriticalMultiplier = 4;
    b.BonusUltimateSkillValue = 10.0f;
    b.StatusEffectBonuses = {{StatusEffectType::Poison, true, 0}, {StatusEffectType::Burn, false, 0}};
    b.ResistanceBonuses = {StatusEffectType::Freeze};
    Build({b});
    equipment->Equip(Affinities(1, 0, 0, 0, 0), 0);
    // The authored effect amounts are 0 and the text still says 10 %, since the amount comes from
    // the multiple of 1. The flag that differs between poison and burn makes no difference to the
    // wording. A negative value brings its own sign, as in Defense -3, while positive ones get a
    // plus.
    EXPECT_EQ(manager->GetBonusDescription(b),
              "[Health +20][Energy Refill-20%][Speed +0.5][Strength +5][Defense -3][Critical Rate +2]"
              "[Critical Multiplier +4%][Ultimate Damage +10%][Inflict Poison 10%][Inflict Burn 10%]"
              "[Resist Freeze]");

    // Without a percentage the ultimate piece keeps the authored sign and number.
    PassiveBonus noPercent = Requiring(1, 0, 0, 0, 0);
    // The bonus described need not be in the manager's list; its multiple is worked out from the
    // affinities equipped now, here one life.
    noPercent.MultiplyValuePercent = 0;
    noPercent.BonusUltimateSkillValue = -4.0f;
    EXPECT_EQ(manager->GetBonusDescription(noPercent), "[Ultimate Damage -4%]");
    noPercent.BonusUltimateSkillValue = 0.0f;
    EXPECT_EQ(manager->GetBonusDescription(noPercent), "");
    // Unmet, n = 0: nothing scaled is left but the negative energy of n = 0 is 0 too.
    PassiveBonus far = Requiring(5, 0, 0, 0, 0);
    // One life against five gives the multiple 0. Strength becomes 5 x 0 = 0 and its piece is
    // dropped, but an effect piece is written even at 0 %.
    far.BonusStrength = 5;
    far.StatusEffectBonuses = {{StatusEffectType::Slow, true, 0}};
    EXPECT_EQ(manager->GetBonusDescription(far), "[Inflict Slow 0%]");
}

TEST_F(PassiveBonusTest, InfoPanelRowsAreReturnedBeforeANewOpeningAndOnClose) {
    PassiveBonus second = Requiring(0, 0, 0, 0, 2);
    // The English and the Indonesian text differ, so the row shows which language was used when
    // the panel was opened.
    second.BonusName = "Control";
    second.Description = "Control.";
    second.DescriptionBahasa = "Kendali.";
    second.BonusStrength = 1;
    Build({Vigour(), second});
    manager->ShowBonusInfo();  // nothing active: nothing opens
    EXPECT_TRUE(manager->tempDescriptionList().empty());

    // One rune meets both bonuses: the first twice, through 9 life and 6 courage, and the second
    // once, through 2 control. That gives two rows in list order.
    equipment->Equip(Affinities(9, 0, 6, 0, 2), 0);
    manager->ShowBonusInfo();
    ASSERT_EQ(manager->tempDescriptionList().size(), 2u);
    game::PassiveBonusDescription* vigour = Row(0);
    EXPECT_EQ(vigour->BonusTitleText->text(), "Vigour");
    EXPECT_EQ(vigour->BonusDescText->text(),
              "Runes of life and courage.\n[Health +40][Energy Refill-40%][Speed +1][Strength +10]"
              "[Ultimate Damage +20%][Inflict Poison 20%][Resist Freeze]");
    // Scaled twice over: the badges show the doubled requirements; unused ones hide.
    EXPECT_TRUE(vigour->LifeReq->activeSelf());
    EXPECT_EQ(vigour->LifeAmountText->text(), "8");
    EXPECT_EQ(vigour->CourageAmountText->text(), "6");
    EXPECT_FALSE(vigour->KnowledgeReq->activeSelf());
    EXPECT_FALSE(vigour->ControlReq->activeSelf());
    EXPECT_EQ(vigour->transform().parent(), &content->transform());
    EXPECT_EQ(Row(1)->ControlAmountText->text(), "2");
    // Kept to recognise the object itself later: the pool hands out the same objects again, so a
    // matching address proves reuse.
    GameObject* firstRow = manager->tempDescriptionList()[0].get();

    eng::Localization::SetLanguage("Indonesian");
    manager->ShowBonusInfo();  // opened again without closing
    ASSERT_EQ(manager->tempDescriptionList().size(), 2u);
    // The earlier rows went back to the pool and came out again as the new ones.
    const auto& rows = manager->tempDescriptionList();
    // The order in which the pool returns objects is left open, so either row may be the earlier
    // first one. The next check makes sure that one object was not handed out for both rows.
    EXPECT_TRUE(rows[0].get() == firstRow || rows[1].get() == firstRow);
    EXPECT_NE(rows[0].get(), rows[1].get());
    EXPECT_EQ(Row(1)->BonusDescText->text(), "Kendali.\n[Strength +1]");
    // Both listed rows must count as spawned; a row that was returned but still listed would be
    // missing from the count.
    int spawned = 0;
    for (const auto& row : manager->tempDescriptionList()) spawned += eng::Pool::IsSpawned(row.get()) ? 1 : 0;
    EXPECT_EQ(spawned, 2);

    manager->HideBonusInfo();
    // Closing is not finished within the call, so time has to pass before the panel is inactive
    // and the rows can be checked.
    RunFor(0.25f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(manager->tempDescriptionList().empty());
    EXPECT_TRUE(eng::Pool::IsPooled(firstRow));
}

}  // namespace
