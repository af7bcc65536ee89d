/*
 * Scripts a knight, a wild familiar and a fire button to check when a tamer counts a tap, tames,
 * escapes and swaps the attack and taming buttons. The fixture builds both buttons and parks the
 * knight out of reach; a test then makes a template, spawns it, moves the knight with Approach and
 * Leave, and advances frames with Step or RunFor. Results are read from the tamer, the familiar's
 * controller, the collector's list and the buttons. The template has to exist before Spawn, and
 * Gone looks at the latest spawn. The last test separately checks that a fighter's turns mirror
 * its familiar stations.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterEmoticon.h"
#include "game/characters/InputManager.h"
#include "game/progression/FamiliarEquip.h"
#include "game/progression/FamiliarTamer.h"
#include "game/stages/ItemCollector.h"
#include "tests/game/characters/WildFamiliarFixture.h"

namespace game::testing {
namespace {

using Script = eng::Input::Script;

constexpr int kPlayerLayer = 8;

class FamiliarTamerTest : public WildFamiliarFixture {
protected:
    // Scripted input is shared static state, so it is released here and again in the destructor;
    // otherwise a press left behind by a test that stopped early could count in the next one.
    FamiliarTamerTest() {
        Script::ReleaseAll();
        Manager();
        collector = MakeObject("Collector")->AddComponent<ItemCollector>();
        eng::GameObject* controls = MakeObject("Controls");
        attack = MakeObject("A");
        attack->AddComponent<eng::RectTransform>();
        attackImage = attack->AddComponent<eng::Image>();
        attack->transform().SetParent(&controls->transform());
        eng::GameObject* taming = MakeObject("Taming");
        taming->tag = "Taming Button";
        taming->AddComponent<eng::RectTransform>();
        tamingImage = taming->AddComponent<eng::Image>();
        tamingButton = taming->AddComponent<eng::Button>();
        // Together with the attack image, which stays on, this is the state AttackShown expects
        // before the knight comes near.
        tamingImage->SetEnabled(false);
        tamingButton->SetEnabled(false);
        taming->transform().SetParent(&controls->transform());
        knight = MakeObject("Knight");
        knight->tag = "Player";
        knight->layer = kPlayerLayer;
        // At x = 0.5 this box spans 0 to 1, inside the tamer's reach of -1.5 to 1.5; at x = 20 it
        // begins at 19.5, far outside.
        knight->AddComponent<eng::BoxCollider2D>()->size = eng::Vector2(1.0f, 1.0f);
        knight->transform().SetPosition({20.0f, 0.0f, 0.0f});  // out of reach
    }
    ~FamiliarTamerTest() override { Script::ReleaseAll(); }

    // The tamer sits on the root with a reach of 3 × 3; the pack is one Radoro Vud 30001.
    void MakeTamerTemplate(int requirement, const std::function<void(FamiliarTamer&)>& configure = {}) {
        MakeWildTemplate([&](Wild& t) {
            t.controller->StayInPlace = true;
            auto* reach = t.root->AddComponent<eng::BoxCollider2D>();
            reach->size = eng::Vector2(3.0f, 3.0f);
            reach->isTrigger = true;
            eng::GameObject* emote = MakeObject("Emote");
            emote->transform().SetParent(&t.root->transform(), false);
            tamerTemplate = t.root->AddComponent<FamiliarTamer>();
            tamerTemplate->FamiliarCharacter = t.character;
            tamerTemplate->FamiliarEmoticon = emote->AddComponent<CharacterEmoticon>();
            tamerTemplate->AffectionRequirement = requirement;
            tamerTemplate->FamiliarItemPack = ItemPack{30001, 1, 0, 1};
            // Runs last, so a test can override the values set above.
            if (configure) configure(*tamerTemplate);
        });
    }
    FamiliarTamer* Spawn() {
        wild = SpawnWild({0.0f, 0.0f, 0.0f});
        return wild.root->GetComponent<FamiliarTamer>();
    }
    void Approach() {
        knight->transform().SetPosition({0.5f, 0.0f, 0.0f});
        // The overlap is noticed while frames run, so a move is followed by a short run before
        // anything is checked.
        RunFor(0.05f);
    }
    void Leave() {
        knight->transform().SetPosition({20.0f, 0.0f, 0.0f});
        RunFor(0.05f);
    }
    // Takes two frames, one with the button down and one with it up, so that the next Tap is a new
    // press and not a held button.
    void Tap() {
        Script::PressButton("Fire1");
        Step();
        Script::ReleaseButton("Fire1");
        Step();
    }
    // Not the opposite of AttackShown: after a half-finished swap both are false, so a test
    // expecting either one fails.
    bool TamingShown() const { return tamingButton->enabled() && tamingImage->enabled() && !attackImage->enabled(); }
    bool AttackShown() const { return !tamingButton->enabled() && !tamingImage->enabled() && attackImage->enabled(); }
    bool Gone() const { return !wild.root->activeSelf(); }
    void Own(int uniqueId) {
        Manager()->ActivePlayerData.AddItemToInventory(CollectibleItem{uniqueId, CollectibleType::KeyItem, 1, 0},
                                                       CollectibleType::KeyItem);
    }

    ItemCollector* collector = nullptr;
    eng::GameObject* attack = nullptr;
    eng::Image* attackImage = nullptr;
    eng::Image* tamingImage = nullptr;
    eng::Button* tamingButton = nullptr;
    eng::GameObject* knight = nullptr;
    FamiliarTamer* tamerTemplate = nullptr;
    Wild wild;
};

TEST_F(FamiliarTamerTest, TheBestBrushOwnedSetsTheAffectionPerTap) {
    struct Row {
        std::vector<int> owned;
        int level;
    };
    // The last row tells the best brush from a sum: owning both gives 3, not 2 + 3 = 5. With no
    // brush a tap still gives 1.
    const Row rows[] = {{{}, 1}, {{50001}, 2}, {{50002}, 3}, {{50001, 50002}, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        // The player data carries over from row to row, so brushes of the previous row must go
        // first.
        Manager()->ActivePlayerData.ClearInventory();
        for (int id : row.owned) Own(id);
        MakeTamerTemplate(100, [](FamiliarTamer& t) { t.NoTimeLimit = true; });
        FamiliarTamer* tamer = Spawn();
        Step();
        EXPECT_EQ(tamer->BrushLevel(), row.level);
        Approach();
        // Long enough for the tap interval to have passed, so the tap is sure to count.
        RunFor(0.4f);
        Tap();
        EXPECT_EQ(tamer->CurrentAffection(), row.level);
        // The old familiar is left and switched off before the next row, so it cannot react to the
        // knight or to taps meant for its successor.
        Leave();
        wild.root->SetActive(false);
    }
}

// Affection runs 3, 6, 9, 12, so the fourth tap is the first to meet the requirement of 10. Four
// rounds of 0.35 s also stay far below the 10 s lifetime, so an escape cannot interfere.
TEST_F(FamiliarTamerTest, WithTenToReachAndBrushThreeTheFourthCountedTapTamesTheFollowingFrame) {
    Own(50002);
    MakeTamerTemplate(10);
    FamiliarTamer* tamer = Spawn();
    Approach();
    ASSERT_TRUE(TamingShown());
    for (int tap = 1; tap <= 4; ++tap) {
        SCOPED_TRACE(tap);
        RunFor(0.35f);
        // Tap is not used here because its second frame would already tame the familiar on the
        // fourth round; the checks below need the state in the very frame of the press.
        Script::PressButton("Fire1");
        Step();
        Script::ReleaseButton("Fire1");
        EXPECT_EQ(tamer->CurrentAffection(), 3 * tap);
        EXPECT_FALSE(Gone());
        EXPECT_EQ(tamer->gameObject().GetComponentInChildren<CharacterEmoticon>()->CurrentEmotPriority(), 1);
    }
    Step();
    EXPECT_TRUE(Gone());
    EXPECT_TRUE(wild.controller->Tamed());
    EXPECT_EQ(collector->CollectedItemPackList, (std::vector<ItemPack>{ItemPack{30001, 1, 0, 1}}));
    EXPECT_TRUE(AttackShown());  // taming gives the attack button back
}

TEST_F(FamiliarTamerTest, TapsCloserThanTheIntervalCountOnceAndOnlyInReach) {
    MakeTamerTemplate(100, [](FamiliarTamer& t) { t.NoTimeLimit = true; });
    FamiliarTamer* tamer = Spawn();
    // Lets the tap interval pass first, so that distance is the one reason left for the next tap
    // not to count.
    RunFor(0.5f);
    Tap();  // out of reach
    EXPECT_EQ(tamer->CurrentAffection(), 0);
    Approach();
    RunFor(0.4f);
    Tap();
    // The second press comes about 0.1 s after the first, inside the interval, and is dropped:
    // affection stays at 1 instead of reaching 2.
    RunFor(0.1f);
    Tap();
    EXPECT_EQ(tamer->CurrentAffection(), 1);
    Leave();
    EXPECT_FALSE(tamer->Tameable());
    EXPECT_TRUE(AttackShown());
    RunFor(0.4f);
    Tap();
    EXPECT_EQ(tamer->CurrentAffection(), 1);
}

TEST_F(FamiliarTamerTest, ItEscapesAfterItsLifetimeOrOnARoundChangeUnlessItHasNoTimeLimit) {
    struct Row {
        bool byRound;
        bool noTimeLimit;
    };
    for (const Row row : {Row{false, false}, Row{true, false}, Row{false, true}, Row{true, true}}) {
        SCOPED_TRACE(::testing::Message() << row.byRound << row.noTimeLimit);
        // An earlier row may have left the round at 1; without the reset, setting it to 1 below
        // would be no change and nothing would escape.
        level->CurrentActiveRoundId = 0;
        MakeTamerTemplate(100, [&](FamiliarTamer& t) { t.NoTimeLimit = row.noTimeLimit; });
        Spawn();
        // The knight stands in reach so that the taming button is showing; otherwise the later
        // AttackShown check would pass without any swap back.
        Approach();
        if (row.byRound) {
            // One second is far from the 10 s lifetime, so an escape in this branch can come from
            // the round change alone.
            RunFor(1.0f);
            level->CurrentActiveRoundId = 1;
            Step();
        } else {
            // With the 0.05 s of Approach this makes about 9.85 s, just short of the limit; the
            // next 0.3 s bring it to about 10.15 s.
            RunFor(9.8f);
            EXPECT_FALSE(Gone());
            RunFor(0.3f);  // past 10 s
        }
        EXPECT_EQ(Gone(), !row.noTimeLimit);
        if (!row.noTimeLimit) {
            // A tamed familiar is gone as well, so this check and the empty item list are what
            // tell an escape from a taming.
            EXPECT_FALSE(wild.controller->Tamed());
            EXPECT_TRUE(AttackShown());  // escaping gives the attack button back
        }
        EXPECT_TRUE(collector->CollectedItemPackList.empty());
        Leave();
        wild.root->SetActive(false);
    }
}

// Affection starts at 0 and so meets the requirement with no tap and no knight in reach; the
// battle not being ready is all that holds the outcome back during the first second.
TEST_F(FamiliarTamerTest, ARequirementOfZeroTamesOnTheFirstFrameTheBattleIsReady) {
    MakeTamerTemplate(0);
    level->BattleReady = false;
    Spawn();
    RunFor(1.0f);
    EXPECT_FALSE(Gone());
    level->BattleReady = true;
    Step();
    EXPECT_TRUE(Gone());
    EXPECT_TRUE(wild.controller->Tamed());
    EXPECT_EQ(collector->CollectedItemPackList.size(), 1u);
}

TEST_F(FamiliarTamerTest, ATamerTakenBackFromThePoolStartsOverAndDisablingGivesTheAttackButtonBack) {
    MakeTamerTemplate(100);
    FamiliarTamer* tamer = Spawn();
    Approach();
    RunFor(0.4f);
    Tap();
    ASSERT_EQ(tamer->CurrentAffection(), 1);
    ASSERT_TRUE(TamingShown());
    wild.root->SetActive(false);  // taken away without a defeat
    EXPECT_TRUE(AttackShown());
    eng::Pool::Despawn(wild.root);
    Leave();

    // Longer than a whole lifetime, so a timer still counting from the first spawn would make the
    // familiar escape at once.
    RunFor(10.5f);
    FamiliarTamer* again = Spawn();
    // The pool must hand back the same object, or the checks below would only show that a fresh
    // tamer starts at zero.
    ASSERT_EQ(again, tamer);
    EXPECT_EQ(again->CurrentAffection(), 0);
    RunFor(1.0f);
    EXPECT_FALSE(Gone());  // its lifetime counts from this spawn
    EXPECT_LT(again->LifeTimer(), 1.5f);
}

TEST_F(FamiliarTamerTest, TheOutcomeHappensOnceEvenWhenTheFamiliarStays) {
    MakeTamerTemplate(0);
    // A fighter whose defeat leaves it in the scene.
    Fighter stay = MakeFighter(CharacterTypes::Familiar, [](Fighter& f) {
        f.character->CurrentCharacterStatus.MaxHealth = 10;
        f.character->CurrentHealth = 10;
    });
    FamiliarTamer* tamer = Spawn();
    // Points the tamer at a fighter that is not its own root, so the tamer stays active after the
    // defeat. The requirement of 0 remains met on the following frames, and without a once-only
    // guard packs and defeats would pile up during the 0.5 s.
    tamer->FamiliarCharacter = stay.character;
    RunFor(0.5f);
    EXPECT_EQ(collector->CollectedItemPackList.size(), 1u);
    EXPECT_EQ(stay.controller->defeatedCalls, 1);
}

TEST_F(FamiliarTamerTest, TheInputPermitDrivesTheWildFamiliarAndWithoutAnInputManagerItIsGiven) {
    MakeTamerTemplate(100);
    FamiliarTamer* tamer = Spawn();
    RunFor(0.5f);
    EXPECT_TRUE(wild.controller->ControlPermited);
    // Added while the tamer is already running, so the tamer has to pick up an input manager that
    // did not exist when it spawned.
    auto* input = MakeObject("Input")->AddComponent<InputManager>();
    input->ControlPermit = false;
    const float lived = tamer->LifeTimer();
    RunFor(1.0f);
    EXPECT_FALSE(wild.controller->ControlPermited);
    // Exact equality is intended: no frame without the permit may add even a small amount.
    EXPECT_EQ(tamer->LifeTimer(), lived);  // frozen
    input->ControlPermit = true;
    Step();
    EXPECT_TRUE(wild.controller->ControlPermited);
    EXPECT_GT(tamer->LifeTimer(), lived);
}

// Needs neither the buttons nor a wild familiar, so it builds on the plain fighter fixture.
class FamiliarEquipTest : public FighterFixture {};

// A turn negates local x rather than deriving it from the facing. That is why Right first gives
// -1.5 and, after one turn was missed while the component was off, gives 1.5.
TEST_F(FamiliarEquipTest, EveryTurnMirrorsBothStationsAlsoAfterItWasSwitchedOffAndOn) {
    FamiliarEquip* equip = nullptr;
    eng::Transform* flying = &MakeObject("Flying")->transform();
    eng::Transform* ground = &MakeObject("Ground")->transform();
    flying->SetLocalPosition({-1.5f, 2.0f, 0.7f});
    ground->SetLocalPosition({-1.5f, 0.0f, 0.0f});
    Fighter knight = MakeFighter(CharacterTypes::Player, [&](Fighter& f) {
        equip = f.body->AddComponent<FamiliarEquip>();
        equip->FlyingStation = flying;
        equip->GroundStation = ground;
    });
    knight.character->SetCurrentFacing(CharacterFacing::Left);
    EXPECT_EQ(flying->localPosition(), eng::Vector3(1.5f, 2.0f, 0.0f));  // local z becomes 0
    EXPECT_EQ(ground->localPosition(), eng::Vector3(1.5f, 0.0f, 0.0f));
    knight.character->SetCurrentFacing(CharacterFacing::Right);
    EXPECT_EQ(flying->localPosition(), eng::Vector3(-1.5f, 2.0f, 0.0f));
    equip->SetEnabled(false);
    knight.character->SetCurrentFacing(CharacterFacing::Left);
    EXPECT_EQ(flying->localPosition(), eng::Vector3(-1.5f, 2.0f, 0.0f));  // not listening while off
    equip->SetEnabled(true);
    knight.character->SetCurrentFacing(CharacterFacing::Right);
    EXPECT_EQ(flying->localPosition(), eng::Vector3(1.5f, 2.0f, 0.0f));
    equip->GroundStation.reset();  // either may be absent
    knight.character->SetCurrentFacing(CharacterFacing::Left);
    EXPECT_EQ(flying->localPosition(), eng::Vector3(-1.5f, 2.0f, 0.0f));
}

}  // namespace
}  // namespace game::testing
