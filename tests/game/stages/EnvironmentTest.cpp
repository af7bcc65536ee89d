/*
 * Checks the two ways a knight gets from one part of a stage to another: borders between
 * neighbouring rounds and paired teleporters. The fixtures build their scenery in the constructor
 * on top of StageRunFixture, and the tests then step frames and read activity, positions and input
 * permission. The tests that fire a border hand a collider straight to its trigger callbacks, so
 * where the bodies stand plays no part. The teleporter tests mostly move the knight's root and let
 * a physics step find the contact. Border tests that need the level call MakeManagers and Begin
 * first, while the teleporter fixture makes its managers itself.
 */
#include <gtest/gtest.h>

#include "engine/anim/SortingGroup.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/pool/Pool.h"
#include "game/stages/EnvironmentBorder.h"
#include "game/stages/EnvironmentLock.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/Teleporter.h"
#include "tests/game/stages/StageRunFixture.h"

namespace game::testing {
namespace {

using Script = eng::Input::Script;
using Direction = EnvironmentBorder::Direction;

// Three rounds of scenery with borders: round 0 has a right exit into round 1, round 1 a
// left one back and a right one into round 2, round 2 a left one back.
class EnvironmentTest : public StageRunFixture {
protected:
    EnvironmentTest() {
        environment->gameObject().tag = "Untagged";  // this scene's scenery stands in for it
        eng::GameObject* holder = MakeObject("Scenery");
        // The holder stays inactive until its rounds and borders are in place, so Environment
        // wakes with the finished tree at the SetActive(true) below. Waking it earlier would have
        // it look for borders before there are any.
        holder->SetActive(false);
        holder->tag = "Environment";
        scenery = holder->AddComponent<Environment>();
        // A round's id is its index in this list. AddBorder relies on that when it picks the
        // parent for a border, so the areas must be added in order and before the borders.
        for (int round = 0; round < 3; ++round) {
            eng::GameObject* area = MakeObject("Area " + std::to_string(round));
            area->transform().SetParent(&holder->transform());
            scenery->_enviRoundList.emplace_back(area);
        }
        // The four target positions differ, so the knight's x after a move tells which border sent
        // him: 20 can only come from right0.
        right0 = AddBorder(0, Direction::Right, 1, 20.0f);
        left1 = AddBorder(1, Direction::Left, 0, 4.0f);
        right1 = AddBorder(1, Direction::Right, 2, 44.0f);
        left2 = AddBorder(2, Direction::Left, 1, 24.0f);
        // A border under an inactive part of a round is not one of the environment's.
        eng::GameObject* stored = MakeObject("Stored");
        // Only this parent is switched off. The border below it keeps its own active flag, which
        // is how a test can tell that the environment never touched it.
        stored->SetActive(false);
        stored->transform().SetParent(&scenery->_enviRoundList[2]->transform());
        hidden = MakeObject("Stored Border");
        hidden->transform().SetParent(&stored->transform());
        hidden->AddComponent<EnvironmentBorder>()->Id = 2;
        holder->SetActive(true);
    }

    // Puts a border with a trigger area under round `id`, which must already be in the list
    // because it is used as an index unchecked. The target spot has no parent, so its position is
    // a plain world position and does not depend on the round.
    EnvironmentBorder* AddBorder(int id, Direction direction, int target, float targetX) {
        eng::GameObject* object = MakeObject("Border " + std::to_string(id) + (direction == Direction::Right ? " R" : " L"));
        object->transform().SetParent(&scenery->_enviRoundList[static_cast<size_t>(id)]->transform());
        object->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        auto* border = object->AddComponent<EnvironmentBorder>();
        border->Id = id;
        border->MoveDirection = direction;
        border->TargetRoundId = target;
        eng::GameObject* spot = MakeObject("Target");
        spot->transform().SetPosition({targetX, 0.0f, 0.0f});
        border->Target = &spot->transform();
        return border;
    }
    // The knight's body as a border sees it: tagged "Player", with a trigger area.
    eng::Collider2D& KnightBody(float speed) {
        eng::GameObject& body = Knight()->gameObject();
        body.tag = "Player";
        Knight()->character()->CurrentCharacterStatus.Speed = speed;
        // A collider the body already has is reused, so calling this again changes the tag and
        // speed without giving the knight a second contact area.
        if (auto* c = body.GetComponent<eng::Collider2D>()) return *c;
        return *body.AddComponent<eng::BoxCollider2D>();
    }
    // The axis is set first and a frame stepped after it, so the new value is in force when a test
    // calls a trigger callback. It holds until the next call.
    void Stick(float horizontal) {
        Script::SetAxis("Horizontal", horizontal);
        Step();
    }
    // Reads the border's own flag and not its state in the hierarchy, so switching a whole round
    // off does not look like hiding its borders.
    static bool Shown(const EnvironmentBorder* b) { return b->gameObject().activeSelf(); }

    Environment* scenery = nullptr;
    // The digit in these names is the round the border stands in, the word is the side it leads
    // to.
    EnvironmentBorder* right0 = nullptr;
    EnvironmentBorder* left1 = nullptr;
    EnvironmentBorder* right1 = nullptr;
    EnvironmentBorder* left2 = nullptr;
    eng::GameObject* hidden = nullptr;
};

TEST_F(EnvironmentTest, BordersAreFoundUnderActivePartsAndHiddenUntilTheStageRunOpensThem) {
    // Five borders exist under the scenery but four are counted: the stored one has Id 2 like
    // left2, and only its inactive parent keeps it out.
    ASSERT_EQ(scenery->Borders().size(), 4u);
    for (EnvironmentBorder* b : {right0, left1, right1, left2}) EXPECT_FALSE(Shown(b));
    scenery->UpdateEnviBorder(1, true);
    EXPECT_TRUE(Shown(left1));
    EXPECT_TRUE(Shown(right1));
    EXPECT_FALSE(Shown(right0));
    scenery->UpdateEnviBorder(7, true);  // a round without borders changes nothing
    scenery->UpdateAllEnviBorder(true);
    EXPECT_TRUE(Shown(right0) && Shown(left2));
    scenery->UpdateAllEnviBorder(false);
    EXPECT_FALSE(Shown(left1));
    EXPECT_TRUE(hidden->activeSelf());  // never one of them: neither hidden nor switched

    // Round 1 goes off, while 3 and -1, the first values beyond either end of the three-entry
    // list, leave the last round as it was.
    scenery->UpdateRound(1, false);
    scenery->UpdateRound(3, false);  // outside the list: ignored
    scenery->UpdateRound(-1, false);
    EXPECT_FALSE(scenery->_enviRoundList[1]->activeSelf());
    EXPECT_TRUE(scenery->_enviRoundList[2]->activeSelf());
}

// The lock holds from the moment its component is added to an active object until that object is
// switched off. Updates asked for meanwhile must wait side by side: if a later one replaced the
// earlier, round 1 would stay closed here.
TEST_F(EnvironmentTest, BorderUpdatesMadeUnderALockAllTakeEffectOnceItIsLifted) {
    MakeManagers();
    Begin();
    eng::GameObject* lock = MakeObject("Cutscene Lock");
    lock->AddComponent<EnvironmentLock>();
    EXPECT_TRUE(level->LockUpdateEnviBorder);
    scenery->UpdateEnviBorder(1, true);
    scenery->UpdateEnviBorder(2, true);
    // A whole second goes by, so updates that merely came a few frames late would already show and
    // fail the checks below.
    RunFor(1.0f);
    EXPECT_FALSE(Shown(right1));
    EXPECT_FALSE(Shown(left2));
    // The level's flag drops at once with the object, and the waiting updates then get one frame
    // to come through before they are checked.
    lock->SetActive(false);
    EXPECT_FALSE(level->LockUpdateEnviBorder);
    Step();
    EXPECT_TRUE(Shown(left1) && Shown(right1));
    EXPECT_TRUE(Shown(left2));
}

// A border fires when it is open, the stick points to its side and the body has speed. HasMoved is
// set on firing and cleared only by the exit callback, which keeps the repeated stay callbacks of
// one contact from starting a second move.
TEST_F(EnvironmentTest, PushingTowardsAnOpenBorderWalksTheKnightOnOncePerStay) {
    MakeManagers();
    Begin();
    RunToBattle();
    level->ClearRound();  // opens round 0's exits
    ASSERT_TRUE(Shown(right0));
    Step();  // the border starts: open in its own round
    eng::Collider2D& body = KnightBody(5.0f);

    Stick(-1.0f);  // away from a right border
    right0->OnTriggerStay2D(body);
    EXPECT_FALSE(level->IsChangingEnvironment());
    EXPECT_FALSE(right0->HasMoved());

    Stick(1.0f);
    right0->OnTriggerStay2D(body);
    EXPECT_TRUE(level->IsChangingEnvironment());
    EXPECT_TRUE(right0->HasMoved());
    // The change takes several frames, so the round id and position are read only after it has
    // ended. The limit of 5 seconds turns a change that never ends into a failure instead of a
    // hang.
    ASSERT_TRUE(RunUntil([this] { return !level->IsChangingEnvironment(); }, 5.0f));
    EXPECT_EQ(level->CurrentActiveRoundId, 1);
    EXPECT_FLOAT_EQ(KnightRoot().position().x, 20.0f);
    right0->OnTriggerStay2D(body);  // the stick still pushed: fired already in this stay
    EXPECT_TRUE(right0->HasMoved());
    right0->OnTriggerExit2D(body);
    EXPECT_FALSE(right0->HasMoved());
}

// The border is open and the stick pushed right, just as in the case that does fire, so only the
// missing speed, and after it the missing Character, can hold the border back.
TEST_F(EnvironmentTest, AKnightWithoutSpeedOrAPlayerContactWithoutACharacterNeverFires) {
    MakeManagers();
    Begin();
    RunToBattle();
    level->ClearRound();
    Step();
    Stick(1.0f);
    eng::Collider2D& body = KnightBody(0.0f);
    right0->OnTriggerStay2D(body);
    EXPECT_FALSE(level->IsChangingEnvironment());

    eng::GameObject* sword = MakeObject("Sword");
    sword->tag = "Player";
    auto* blade = sword->AddComponent<eng::BoxCollider2D>();
    right0->OnTriggerStay2D(*blade);
    EXPECT_FALSE(level->IsChangingEnvironment());
    EXPECT_FALSE(right0->HasMoved());
}

TEST_F(EnvironmentTest, ABorderIsOpenOnlyWhileItsOwnRoundIsActive) {
    MakeManagers();
    Begin();
    RunToBattle();
    // The round id is set before the borders' first frame because they take their opening state
    // from it. The rounds and borders are all switched on as well, so that even a border of a
    // round that is not current gets its start.
    level->CurrentActiveRoundId = 1;
    scenery->UpdateAllRound(true);
    scenery->UpdateAllEnviBorder(true);
    Step();  // the borders start in round 1
    // Open means that the collider is enabled, not that the object is active: left2 is shown at
    // this point and still cannot be touched.
    auto area = [](EnvironmentBorder* b) { return b->GetComponent<eng::Collider2D>()->enabled(); };
    EXPECT_FALSE(area(left2));
    EXPECT_TRUE(area(left1));
    // The test raises only the event here and writes no round id, so the value 2 it carries has to
    // be enough to swap the two borders.
    level->OnChangeRound.Raise(2);
    EXPECT_TRUE(area(left2));
    EXPECT_FALSE(area(left1));
}

// A knight root with a "Player" body and a sorting group, two teleporters 10 apart.
class TeleporterTest : public StageRunFixture {
protected:
    static constexpr float kDt = 0.02f;  // one physics step a frame

    TeleporterTest() {
        // The managers come first because the knight is registered with characterManager further
        // down.
        MakeManagers();
        root = MakeObject("Knight Root");
        group = root->AddComponent<eng::SortingGroup>();
        // This layer and order are what the knight must get back after a journey. They differ from
        // the "Background" and -1 he has while waiting, so a missed restore shows.
        group->SetSortingLayerName("Character");
        group->sortingOrder = 5;
        body = MakeObject("Knight");
        body->tag = "Player";
        // The body touches the teleporter but its root is what gets moved, so the tests place the
        // root and read its position while the body rides along.
        body->transform().SetParent(&root->transform(), false);
        knight = body->AddComponent<Character>();
        knight->CharacterType = CharacterTypes::Player;
        knight->CharacterController = body->AddComponent<PlayerController>();
        body->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        characterManager->AddCharacter(knight);
        a = MakeTeleporter("Teleporter A", 0.0f);
        b = MakeTeleporter("Teleporter B", 10.0f);
        // Linked once both exist, and in both directions, so the same pair can carry the knight
        // there and back.
        a->Destination = &b->transform();
        b->Destination = &a->transform();
        puff = MakeObject("Puff");
        // The template is inactive, so its renderer does not count when a test looks for the puffs
        // that are showing.
        puff->SetActive(false);
        puff->AddComponent<eng::SpriteRenderer>();
        MakeObject("General Objects")->AddComponent<GeneralObjectManager>()->SpawnParticle = puff;
        // At 30 the knight is clear of the teleporters at 0 and 10, so the first step starts no
        // journey.
        root->transform().SetPosition({30.0f, 0.0f, 0.0f});
        Step(kDt);
    }
    Teleporter* MakeTeleporter(const std::string& name, float x) {
        eng::GameObject* object = MakeObject(name);
        object->transform().SetPosition({x, 0.0f, 0.0f});
        object->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        return object->AddComponent<Teleporter>();
    }
    // Jumps the root to x and runs one physics step, in which old contacts end and new ones begin.
    // Nothing between the two places is touched.
    void StandAt(float x) {
        root->transform().SetPosition({x, 0.0f, 0.0f});
        Step(kDt);
    }

    eng::GameObject* root = nullptr;
    eng::GameObject* body = nullptr;
    eng::SortingGroup* group = nullptr;
    Character* knight = nullptr;
    Teleporter* a = nullptr;
    Teleporter* b = nullptr;
    eng::GameObject* puff = nullptr;
};

TEST_F(TeleporterTest, AKnightWaitingOneSecondIsMovedAndCanTravelBack) {
    StandAt(0.0f);
    EXPECT_TRUE(a->Teleporting());
    EXPECT_FALSE(input->ControlPermit);
    EXPECT_FALSE(knight->CharacterController->ControlPermited);
    EXPECT_EQ(group->sortingLayerName(), "Background");
    EXPECT_EQ(group->sortingOrder, -1);
    // The checks after 0.9 s and 1.1 s enclose the wait of one second.
    RunFor(0.9f, kDt);
    EXPECT_FLOAT_EQ(root->transform().position().x, 0.0f);
    RunFor(0.2f, kDt);
    EXPECT_FLOAT_EQ(root->transform().position().x, 10.0f);
    EXPECT_TRUE(b->Receive);
    Step(kDt);  // off the source, onto the arrival side
    EXPECT_FALSE(a->Teleporting());
    EXPECT_EQ(group->sortingLayerName(), "Character");
    EXPECT_EQ(group->sortingOrder, 5);
    EXPECT_TRUE(input->ControlPermit);
    EXPECT_TRUE(knight->CharacterController->ControlPermited);
    EXPECT_FALSE(b->Teleporting());  // the arrival side does not send him straight back
    // Twice the waiting time passes, so a return journey started by the arrival itself would have
    // moved him by now.
    RunFor(2.0f, kDt);
    EXPECT_FLOAT_EQ(root->transform().position().x, 10.0f);

    // Receive marks the side he arrived on and blocks it until he leaves. Only stepping off clears
    // it, which is why standing still sends him nowhere but coming back does.
    StandAt(20.0f);  // walks off the arrival side
    EXPECT_FALSE(b->Receive);
    StandAt(10.0f);  // and back onto it
    EXPECT_TRUE(b->Teleporting());
    RunFor(1.1f, kDt);
    EXPECT_FLOAT_EQ(root->transform().position().x, 0.0f);
}

TEST_F(TeleporterTest, TheArrivalPuffRisesAtTheKnightsFeet) {
    StandAt(0.0f);
    RunFor(1.1f, kDt);
    Step(kDt);
    // The count is checked after the loop because the position check inside would pass unnoticed
    // if no puff were found.
    int puffs = 0;
    for (eng::SpriteRenderer* shown : eng::FindObjectsOfType<eng::SpriteRenderer>()) {
        ++puffs;
        EXPECT_EQ(shown->transform().position(), eng::Vector3(10.0f, -0.5f, 0.0f));
    }
    EXPECT_EQ(puffs, 1);
}

TEST_F(TeleporterTest, ASecondContactWhileWaitingKeepsTheKnightsOwnDrawingOrder) {
    // The body now has two areas that both begin contact at x 0. If the second began the wait
    // again, -1 and "Background" would be saved as the knight's own order and he would stay behind
    // the scenery after arriving.
    auto* second = body->AddComponent<eng::CircleCollider2D>();
    second->isTrigger = true;
    StandAt(0.0f);  // both areas touch: the second begin is ignored
    EXPECT_EQ(group->sortingOrder, -1);
    RunFor(1.2f, kDt);
    EXPECT_FLOAT_EQ(root->transform().position().x, 10.0f);
    EXPECT_EQ(group->sortingOrder, 5);
    EXPECT_EQ(group->sortingLayerName(), "Character");
}

TEST_F(TeleporterTest, APlayerContactWithoutAParentOrARootWithoutASortingGroupIsHandled) {
    eng::GameObject* loose = MakeObject("Loose Player");
    loose->tag = "Player";
    auto* area = loose->AddComponent<eng::BoxCollider2D>();
    // The teleporter moves the parent of what touches it, and this object has none. The contact
    // must be dropped before the input is blocked, or the controls would stay off with no journey
    // to give them back.
    a->OnTriggerEnter2D(*area);
    EXPECT_FALSE(a->Teleporting());
    EXPECT_TRUE(input->ControlPermit);

    eng::Destroy(group);  // nothing to hide behind the scenery
    group = nullptr;
    StandAt(0.0f);
    EXPECT_TRUE(a->Teleporting());
    RunFor(1.2f, kDt);
    EXPECT_FLOAT_EQ(root->transform().position().x, 10.0f);
    EXPECT_TRUE(input->ControlPermit);
}

}  // namespace
}  // namespace game::testing
