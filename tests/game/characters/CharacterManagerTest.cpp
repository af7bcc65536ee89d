/*
 * Checks the registry of fighters: who is entered, whose control permit a call switches, and which
 * arrow points to an enemy off screen. The fixture makes the registry before any fighter, because
 * fighters enter themselves when they are set up. Visible and invisible enemies are instead
 * reported by hand, and the order of these calls matters: an enemy coming into view hides both
 * arrows, and only the departure of the last visible one chooses a new arrow.
 */
#include <gtest/gtest.h>

#include "game/characters/CharacterManager.h"
#include "game/characters/FamiliarController.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

// Keeps the registry and both arrow objects at hand. The registry refers to the same objects, so a
// test can set the arrows itself and then see what a call changed.
class CharacterManagerTest : public FighterFixture {
protected:
    CharacterManagerTest() {
        registry = MakeObject("Characters")->AddComponent<CharacterManager>();
        left = MakeObject("Left Arrow");
        right = MakeObject("Right Arrow");
        registry->LeftEnemySymbol = left;
        registry->RightEnemySymbol = right;
    }
    // The fighter is placed after its set-up. That is early enough, since positions matter only
    // when an arrow is chosen.
    Fighter At(CharacterTypes type, float x) {
        Fighter f = MakeFighter(type);
        f.root->transform().SetPosition({x, 0, 0});
        return f;
    }
    void ShowArrows(bool l, bool r) {
        left->SetActive(l);
        right->SetActive(r);
    }
    std::pair<bool, bool> Arrows() const { return {left->activeSelf(), right->activeSelf()}; }

    CharacterManager* registry = nullptr;
    eng::GameObject* left = nullptr;
    eng::GameObject* right = nullptr;
};

TEST_F(CharacterManagerTest, FightersRegisterOnceInOrderWithTheKnightAndFamiliarKnown) {
    Fighter knight = MakeFighter(CharacterTypes::Player);
    Fighter familiar = MakeFighter(CharacterTypes::Familiar);
    Fighter enemy = MakeFighter(CharacterTypes::Enemy);
    // Neither this fighter nor the excluded enemy after it is entered, and adding the first enemy
    // again has no effect. Six attempts therefore leave three entries.
    MakeFighter(CharacterTypes::Nature);
    MakeFighter(CharacterTypes::Enemy, [](Fighter& f) { f.character->ExcludeFromActiveList = true; });
    registry->AddCharacter(enemy.character);
    ASSERT_EQ(registry->ActiveCharacterList.size(), 3u);
    EXPECT_EQ(registry->ActiveCharacterList[0], knight.character);
    EXPECT_EQ(registry->ActiveCharacterList[1], familiar.character);
    EXPECT_EQ(registry->ActiveCharacterList[2], enemy.character);
    EXPECT_EQ(registry->Player(), knight.character);
    EXPECT_EQ(registry->Familiar(), familiar.character);
    registry->RemoveCharacter(knight.character);
    // Removing the knight a second time must do nothing; it may not take another fighter off the
    // list.
    registry->RemoveCharacter(knight.character);
    EXPECT_EQ(registry->ActiveCharacterList.size(), 2u);
    EXPECT_EQ(registry->Player(), knight.character);  // kept when he leaves
}

TEST_F(CharacterManagerTest, FightersThatAppearBeforeTheBattleIsReadyWait) {
    auto* level = MakeStateOnlyLevel(log);
    Fighter early = MakeFighter(CharacterTypes::Enemy);
    EXPECT_FALSE(early.controller->ControlPermited);
    level->BattleReady = true;
    // The permit is decided when a fighter appears, so one made after the battle is ready has it
    // at once.
    Fighter late = MakeFighter(CharacterTypes::Enemy);
    EXPECT_TRUE(late.controller->ControlPermited);
}

TEST_F(CharacterManagerTest, PermitsSwitchForEveryoneAKindOrAllButAKind) {
    Fighter knight = MakeFighter(CharacterTypes::Player);
    Fighter enemy = MakeFighter(CharacterTypes::Enemy);
    Fighter boss = MakeFighter(CharacterTypes::Boss);
    auto permits = [&] {
        return std::vector<bool>{knight.controller->ControlPermited, enemy.controller->ControlPermited,
                                 boss.controller->ControlPermited};
    };
    // The kind given here is spared, whereas in the next call it is the only one affected. With no
    // kind at all, the last call reaches everyone.
    registry->ChangeAllControlPermit(false, CharacterTypes::Player);
    EXPECT_EQ(permits(), (std::vector<bool>{true, false, false}));
    registry->ChangeControlPermitByCharacterType(true, CharacterTypes::Boss);
    EXPECT_EQ(permits(), (std::vector<bool>{true, false, true}));
    registry->ChangeAllControlPermit(false);
    EXPECT_EQ(permits(), (std::vector<bool>{false, false, false}));
}

TEST_F(CharacterManagerTest, TheFamiliarsCombatPermitIsSwitchedAndLogged) {
    Fighter familiar = MakeFighter(CharacterTypes::Familiar, {}, "Radoro Vud");
    auto* controller = familiar.body->AddComponent<FamiliarController>();
    registry->ChangeFamiliarCombatPermit(false);
    // The probe controller comes first on the body, but only the familiar's controller fights.
    EXPECT_FALSE(controller->CombatPermit());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Familiar: Body"));
}

TEST_F(CharacterManagerTest, ForcingFullEnergyFillsTheBar) {
    Fighter knight = MakeFighter(CharacterTypes::Player, [](Fighter& f) {
        // The maximum goes into both copies of the stats, so that they agree when the bar is
        // filled from 10 to 80.
        f.character->CharacterStatusNormal.MaxEnergy = 80;
        f.character->CurrentCharacterStatus.MaxEnergy = 80;
        f.character->CurrentEnergy = 10;
    });
    registry->ForcePlayerEnergyFull();
    EXPECT_EQ(knight.character->CurrentEnergy, 80);
}

TEST_F(CharacterManagerTest, TheLastVisibleEnemyLeavingPointsAtTheFirstOffScreen) {
    struct Row {
        const char* name;
        std::vector<float> offScreenX;  // in the order they left the screen
        std::pair<bool, bool> arrows;   // left, right
    };
    // The first enemy in the list decides, not the nearest: -5 before 5 lights the left arrow, and
    // the reverse order lights the right one. An enemy at the knight's own x lies on neither side.
    const Row rows[] = {
        {"first off screen lies left", {-5.0f, 5.0f}, {true, false}},
        {"first off screen lies right", {5.0f, -5.0f}, {false, true}},
        {"level with the knight", {0.0f}, {false, false}},
        {"nothing off screen", {}, {false, false}},
    };
    At(CharacterTypes::Player, 0.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The knight and the registry serve all rows, so the enemies recorded for the previous row
        // have to be cleared first.
        registry->ResetInvisibleEnemy();
        Fighter visible = At(CharacterTypes::Enemy, 1.0f);
        for (float x : row.offScreenX) registry->AddInvisibleEnemy(At(CharacterTypes::Enemy, x).character);
        registry->AddVisibleEnemy(visible.character);
        // This empties the visible list and so triggers the choice. The enemy is not moved to the
        // off-screen list: in the last row no arrow lights up, though he stood to the right of the
        // knight.
        registry->RemoveVisibleEnemy(visible.character);
        EXPECT_EQ(Arrows(), row.arrows);
    }
}

TEST_F(CharacterManagerTest, AnEnemyComingOnScreenHidesBothArrows) {
    At(CharacterTypes::Player, 0.0f);
    registry->AddInvisibleEnemy(At(CharacterTypes::Enemy, 5.0f).character);
    // The arrow is lit by hand, so the check below proves that it was switched off and had not
    // merely stayed dark.
    ShowArrows(false, true);
    registry->AddVisibleEnemy(At(CharacterTypes::Enemy, 1.0f).character);
    EXPECT_EQ(Arrows(), std::make_pair(false, false));
}

TEST_F(CharacterManagerTest, WhileAnEnemyIsStillVisibleTheArrowsStay) {
    At(CharacterTypes::Player, 0.0f);
    Fighter a = At(CharacterTypes::Enemy, 1.0f);
    Fighter b = At(CharacterTypes::Enemy, 2.0f);
    registry->AddVisibleEnemy(a.character);
    registry->AddVisibleEnemy(b.character);
    registry->AddInvisibleEnemy(At(CharacterTypes::Enemy, 5.0f).character);
    // Set on purpose against the facts: the enemy off screen is on the right. If the removal chose
    // an arrow while one enemy is still in view, the right one would light up. This has to come
    // after the additions, which hide both arrows.
    ShowArrows(true, false);
    registry->RemoveVisibleEnemy(a.character);
    EXPECT_EQ(Arrows(), std::make_pair(true, false));
}

TEST_F(CharacterManagerTest, WithoutAKnightNoArrowIsShown) {
    Fighter visible = At(CharacterTypes::Enemy, 1.0f);
    // With a knight at 0 this enemy at 5 would light the right arrow, so the missing knight is the
    // only reason for both staying dark.
    registry->AddInvisibleEnemy(At(CharacterTypes::Enemy, 5.0f).character);
    registry->AddVisibleEnemy(visible.character);
    registry->RemoveVisibleEnemy(visible.character);
    EXPECT_EQ(Arrows(), std::make_pair(false, false));
    // A knight whose object is gone counts as none.
    Fighter knight = At(CharacterTypes::Player, 0.0f);
    // The registry keeps its knight even after he leaves, so it has to notice that the object
    // behind the reference is gone before it reads his position.
    eng::DestroyImmediate(knight.root);
    registry->AddVisibleEnemy(visible.character);
    registry->RemoveVisibleEnemy(visible.character);
    EXPECT_EQ(Arrows(), std::make_pair(false, false));
    // The enemy is taken off the list even though no arrow can be chosen.
    EXPECT_TRUE(registry->VisibleEnemyList.empty());
}

TEST_F(CharacterManagerTest, WithoutArrowObjectsOnlyTheListsChange) {
    // One missing arrow is enough to leave both alone: the right one still exists but is not
    // touched either.
    registry->LeftEnemySymbol.reset();
    Fighter visible = At(CharacterTypes::Enemy, 1.0f);
    registry->AddVisibleEnemy(visible.character);
    ShowArrows(true, true);
    registry->RemoveVisibleEnemy(visible.character);
    EXPECT_TRUE(registry->VisibleEnemyList.empty());
    EXPECT_EQ(Arrows(), std::make_pair(true, true));
}

}  // namespace
}  // namespace game::testing
