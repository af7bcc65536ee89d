/*
 * Checks where and in which rounds traps are placed, for the four kinds of placement: spawned
 * copies, fixed traps, sets of devices and mazes. Prepare fills the stage's trap list and the
 * floors and then begins the stage; a test adds its placement component, and the first Step lets
 * that component read the list. Round changes are then played by EnterRound, without a running
 * battle. Floors and stage rounds are counted separately, so a test can have a round with no floor
 * under it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SpriteRenderer.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/stages/MazeManager.h"
#include "game/stages/TrapComponent.h"
#include "game/stages/TrapDevice.h"
#include "game/stages/TrapDeviceSetter.h"
#include "game/stages/TrapSpawner.h"
#include "tests/game/stages/StageRunFixture.h"

namespace game::testing {
namespace {

using eng::LogLevel;

// Round areas 20 apart, each 16 by 8 around (20 i, 0): the shrunken area is 12 by 6.
class TrapPlacementTest : public StageRunFixture {
protected:
    // The number of rounds goes on to the base fixture's options, which is how the five-round
    // fixture below changes it.
    explicit TrapPlacementTest(int rounds = 3) : StageRunFixture(Options{rounds}) {}

    // Each row is {round, trap id, amount}. The list and the floors are in place before the
    // managers are made and the stage begins. The floor count may be lower than the stage's number
    // of rounds.
    void Prepare(std::vector<TrapData> rows, int floors) {
        stage->TrapList = std::move(rows);
        auto* walkable = MakeObject("Walkable Floor")->AddComponent<WalkableFloor>();
        for (int i = 0; i < floors; ++i) {
            eng::GameObject* object = MakeObject("Floor " + std::to_string(i));
            // The floor object stands at height -1 while its walkable area is centred on height 0.
            // The difference shows which of the two a placement uses: the maze ends up at -1, the
            // device sets at 0.
            object->transform().SetPosition({20.0f * static_cast<float>(i), -1.0f, 0.0f});
            auto* floor = object->AddComponent<Floor>();
            floor->WalkableArea = eng::Bounds({20.0f * static_cast<float>(i), 0.0f, 0.0f}, {16.0f, 8.0f, 0.0f});
            walkable->FloorList.emplace_back(floor);
        }
        MakeManagers();
        Begin();
    }
    // Which round's shrunken area holds the point; -1 for none.
    static int RoundOf(const eng::Vector3& p) {
        for (int i = 0; i < 8; ++i) {
            const float cx = 20.0f * static_cast<float>(i);
            if (std::fabs(p.x - cx) <= 6.0f && std::fabs(p.y) <= 3.0f) return i;
        }
        return -1;
    }
    void EnterRound(int round) {
        // The id is set before the event is raised, so a listener that reads it from the level
        // already sees the new round. The number isn't checked against the stage, and one test
        // uses that to enter round 5 of 5.
        level->CurrentActiveRoundId = round;
        level->OnChangeRound.Raise(round);
    }
    // An inactive hazard template with a sprite, so the spawned copies can be counted.
    eng::GameObject* HazardTemplate() {
        eng::GameObject* hazard = MakeObject("Spikes");
        hazard->SetActive(false);
        hazard->AddComponent<eng::SpriteRenderer>();
        return hazard;
    }
    // The devices are children of the set, so switching off the set hides them while their own
    // flags stay as they were.
    TrapDevice* DeviceSet(const std::string& name, int devices) {
        eng::GameObject* object = MakeObject(name);
        auto* set = object->AddComponent<TrapDevice>();
        for (int k = 0; k < devices; ++k) {
            eng::GameObject* device = MakeObject(name + " Device " + std::to_string(k));
            device->transform().SetParent(&object->transform());
            set->DeviceList.emplace_back(device);
        }
        return set;
    }
    TrapDeviceSetter* Setter(int trapId, const std::vector<TrapDevice*>& sets) {
        // The setter stands at the origin, which is round 0's centre, so it adds no offset to the
        // sets it places.
        auto* setter = MakeObject("Device Setter")->AddComponent<TrapDeviceSetter>();
        setter->TrapId = trapId;
        for (TrapDevice* set : sets) setter->TrapDeviceSetList.emplace_back(set);
        return setter;
    }
    // Reads the object's own flag only; a switched-off parent does not change the answer.
    static bool On(const eng::Component* c) { return c->gameObject().activeSelf(); }
};

TEST_F(TrapPlacementTest, RoundListsAmountsAndWhatEachPlacementDoesWithThem) {
    // Trap 40 is listed for rounds 0, 2 and 4, and the row for trap 41 must not reach its lists.
    Prepare({{0, 40, 2}, {2, 40, 0}, {1, 41, 1}, {4, 40, 3}}, 3);
    eng::GameObject* hazard = HazardTemplate();
    auto* spawner = MakeObject("Spawner")->AddComponent<TrapSpawner>();
    spawner->TrapId = 40;
    spawner->ObjectToSpawnPrefab = hazard;
    eng::GameObject* fixed = MakeObject("Fixed Trap");
    fixed->transform().SetPosition({3.0f, 1.0f, 0.0f});
    auto* component = fixed->AddComponent<TrapComponent>();
    component->TrapId = 40;
    int shown = 0, hiddenCount = 0;
    component->OnActive.AddListener([&] { ++shown; });
    component->OnInactive.AddListener([&] { ++hiddenCount; });
    Step();

    // Round 4 lies beyond the stage's three rounds; round 2 is listed with nothing to spawn.
    EXPECT_EQ(spawner->TrapRoundIdList, (std::vector<int>{0, 2}));
    EXPECT_EQ(spawner->TrapAmountPerRoundList, (std::vector<int>{2, 0}));
    EXPECT_EQ(component->TrapRoundIdList, (std::vector<int>{0, 2}));
    const auto copies = eng::FindObjectsOfType<eng::SpriteRenderer>();
    // Two copies for round 0 and none for round 2, whose amount is 0. The inactive template isn't
    // found by the search.
    ASSERT_EQ(copies.size(), 2u);
    for (eng::SpriteRenderer* copy : copies) EXPECT_EQ(RoundOf(copy->transform().position()), 0);
    EXPECT_EQ(shown, 1);

    EnterRound(1);
    EXPECT_EQ(hiddenCount, 1);
    EnterRound(2);  // an amount of 0 still shows the fixed trap, at its offset
    EXPECT_EQ(shown, 2);
    // The trap stood at (3, 1), which is 3 to the right of round 0's centre. In round 2 the centre
    // is at 40, so it stands at 43.
    EXPECT_EQ(fixed->transform().position(), eng::Vector3(43.0f, 1.0f, 0.0f));
}

TEST_F(TrapPlacementTest, RoundsBeyondTheLastFloorPlaceNothing) {
    // Round 2 exists in the three-round stage, so it stays in the spawner's list, but two floors
    // cover only rounds 0 and 1.
    Prepare({{2, 40, 3}}, 2);
    auto* spawner = MakeObject("Spawner")->AddComponent<TrapSpawner>();
    spawner->TrapId = 40;
    spawner->ObjectToSpawnPrefab = HazardTemplate();
    TrapDevice* set = DeviceSet("Set", 2);
    TrapDeviceSetter* setter = Setter(40, {set});
    Step();
    EXPECT_EQ(spawner->TrapRoundIdList, (std::vector<int>{2}));
    EXPECT_TRUE(eng::FindObjectsOfType<eng::SpriteRenderer>().empty());
    EXPECT_EQ(setter->ActiveDevice(2), nullptr);
    EXPECT_FALSE(On(set));  // never used
}

TEST_F(TrapPlacementTest, APlacementWhoseTrapNoRoundListsSwitchesItselfOff) {
    Prepare({{0, 40, 1}}, 3);
    auto* spawner = MakeObject("Spawner")->AddComponent<TrapSpawner>();
    spawner->TrapId = 99;
    auto* component = MakeObject("Fixed")->AddComponent<TrapComponent>();
    component->TrapId = 99;
    TrapDeviceSetter* setter = Setter(99, {});
    auto* maze = MakeObject("Maze")->AddComponent<MazeManager>();
    maze->TrapId = 99;
    // The maze gets a layout, so it is the missing row for trap 99 and not an empty list that
    // switches it off.
    maze->MazeList.emplace_back(MakeObject("Layout"));
    Step();
    for (eng::Component* c : std::vector<eng::Component*>{spawner, component, setter, maze}) {
        EXPECT_FALSE(On(c)) << c->gameObject().name;
    }
}

TEST_F(TrapPlacementTest, FiveDeviceSetsOverThreeRoundsLeaveTheLastTwoOff) {
    Prepare({{0, 40, 1}, {1, 40, 1}, {2, 40, 1}}, 3);
    std::vector<TrapDevice*> sets;
    for (int k = 0; k < 5; ++k) sets.push_back(DeviceSet("Set " + std::to_string(k), 1));
    TrapDeviceSetter* setter = Setter(40, sets);
    Step();
    // Sets are handed out in order, set k to the k-th listed round, and those left over are
    // switched off.
    for (int round = 0; round < 3; ++round) EXPECT_EQ(setter->ActiveDevice(round), sets[static_cast<size_t>(round)]);
    EXPECT_FALSE(On(sets[3]));
    EXPECT_FALSE(On(sets[4]));
    // Each set stands at its round's centre plus the setter's offset from round 0's centre.
    EXPECT_EQ(sets[2]->transform().position(), eng::Vector3(40.0f, 0.0f, 0.0f));
}

TEST_F(TrapPlacementTest, ADeviceSetAskedForFourOfSixDevicesShowsFour) {
    Prepare({}, 2);
    TrapDevice* set = DeviceSet("Set", 6);
    // Called directly with floor 1 and amount 4, without a setter or a trap row. The first four
    // devices are used and scattered inside that floor's shrunken area; the last two are switched
    // off.
    set->SetPosition(1, 4);
    EXPECT_EQ(set->ActiveDeviceAmount(), 4);
    for (size_t k = 0; k < 6; ++k) {
        eng::GameObject* device = set->DeviceList[k].get();
        EXPECT_EQ(device->activeSelf(), k < 4) << k;
        if (k < 4) {
            EXPECT_EQ(RoundOf(device->transform().position()), 1) << k;
        }
    }
    struct Row {
        int floor, amount;
        bool devices;
    };
    // The four rows are a floor past the last, a negative floor, an amount of 0 and a set without
    // devices. Each has to switch the whole set off and leave its count at 0.
    for (Row row : {Row{2, 1, true}, Row{-1, 1, true}, Row{0, 0, true}, Row{0, 1, false}}) {
        // Gives each row its own number in a failure message: 21, -9, 0 and 1.
        SCOPED_TRACE(row.floor * 10 + row.amount);
        TrapDevice* other = DeviceSet("Other", row.devices ? 2 : 0);
        other->SetPosition(row.floor, row.amount);
        EXPECT_FALSE(On(other));
        EXPECT_EQ(other->ActiveDeviceAmount(), 0);
    }
}

// The spread-out draws carry a seed, but the shared generator is never reseeded with it:
// two sets placed in one frame with the same seeds still scatter differently.
TEST_F(TrapPlacementTest, PlacementsDrawOnFromTheSharedGeneratorWithoutReseedingIt) {
    Prepare({}, 1);
    TrapDevice* first = DeviceSet("First", 3);
    TrapDevice* second = DeviceSet("Second", 3);
    first->SetPosition(0, 3);
    second->SetPosition(0, 3);
    // The comparison starts at the second device; nothing is claimed about where the first one
    // stands.
    for (size_t k = 1; k < 3; ++k) {
        EXPECT_NE(first->DeviceList[k]->transform().position(), second->DeviceList[k]->transform().position()) << k;
    }
}

class FiveRoundPlacementTest : public TrapPlacementTest {
protected:
    FiveRoundPlacementTest() : TrapPlacementTest(5) {}
};

TEST_F(FiveRoundPlacementTest, ThreeDeviceSetsOverFiveRoundsGoToTheFirstThreeRounds) {
    // The rows are listed from round 4 down to 0, yet the sets go to rounds 0, 1 and 2: the round
    // number decides and not the order of the rows. Rounds 3 and 4 get no set.
    Prepare({{4, 40, 1}, {3, 40, 1}, {2, 40, 1}, {1, 40, 1}, {0, 40, 1}}, 5);
    std::vector<TrapDevice*> sets{DeviceSet("A", 1), DeviceSet("B", 1), DeviceSet("C", 1)};
    TrapDeviceSetter* setter = Setter(40, sets);
    Step();
    EXPECT_EQ(setter->ActiveDevice(0), sets[0]);
    EXPECT_EQ(setter->ActiveDevice(1), sets[1]);
    EXPECT_EQ(setter->ActiveDevice(2), sets[2]);
    EXPECT_EQ(setter->ActiveDevice(3), nullptr);
    EXPECT_EQ(setter->ActiveDevice(4), nullptr);
}

// Set k is on when the current round is k or one beside it, as long as it has devices left. An
// emptied set stays on until the next round change and is then removed, so that going back to its
// round does not bring it back.
TEST_F(FiveRoundPlacementTest, ASetIsActiveBesideItsRoundAndGoesForGoodOnceEmptied) {
    Prepare({{0, 40, 2}, {1, 40, 2}, {2, 40, 2}, {3, 40, 2}, {4, 40, 2}}, 5);
    std::vector<TrapDevice*> sets;
    for (int k = 0; k < 5; ++k) sets.push_back(DeviceSet("Set " + std::to_string(k), 2));
    TrapDeviceSetter* setter = Setter(40, sets);
    Step();
    // Reads the flags anew at each call, so the same lambda serves after every round change.
    auto active = [&] {
        std::vector<bool> on;
        for (TrapDevice* set : sets) on.push_back(On(set));
        return on;
    };
    EXPECT_EQ(active(), (std::vector<bool>{true, true, false, false, false}));
    // Set 3 lies beside both round 2 and round 4, so it is on in each.
    for (int round : {2, 4}) {
        EnterRound(round);
        EXPECT_EQ(On(sets[3]), true) << round;
    }
    EnterRound(1);
    EXPECT_EQ(active(), (std::vector<bool>{true, true, true, false, false}));
    EnterRound(5);  // no round 5 in this stage, but the neighbour rule still holds
    // Round 5 is two away from set 3.
    EXPECT_FALSE(On(sets[3]));

    // Sets 3 and 4 both run empty before one round change: both are removed there.
    EnterRound(3);
    // Each set has two active devices, so two decreases bring its count to 0.
    for (int k : {3, 4}) {
        sets[static_cast<size_t>(k)]->DecreaseActiveDevice();
        sets[static_cast<size_t>(k)]->DecreaseActiveDevice();
    }
    EXPECT_TRUE(On(sets[3]) && On(sets[4]));  // until the round changes
    EnterRound(4);
    // Sets 3 and 4 would both be on in round 4 if they hadn't been emptied; the others are two or
    // more rounds away.
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(setter->ActiveDevice(3), nullptr);
    EXPECT_EQ(setter->ActiveDevice(4), nullptr);
    EnterRound(3);
    // Only set 2 is left beside round 3.
    EXPECT_EQ(active(), (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(TrapPlacementTest, TheMazeLandsOnTheFloorOfItsFirstRound) {
    // Round 2 is listed first, but the maze takes the lowest round, 1.
    Prepare({{2, 50, 1}, {1, 50, 1}}, 3);
    eng::GameObject* first = MakeObject("Maze A");
    first->SetActive(false);
    eng::GameObject* second = MakeObject("Maze B");
    second->SetActive(false);
    auto* maze = MakeObject("Maze Manager")->AddComponent<MazeManager>();
    maze->TrapId = 50;
    maze->MazeList = {first, second};
    Step();
    EXPECT_EQ(maze->RoundId(), 1);
    ASSERT_NE(maze->PlacedMaze(), nullptr);
    // Either layout may be chosen, so only the common start of the names is checked.
    EXPECT_TRUE(maze->PlacedMaze()->name.starts_with("Maze "));
    // This is the position of round 1's floor object, height -1 included, and not the centre of
    // its walkable area.
    EXPECT_EQ(maze->PlacedMaze()->transform().position(), eng::Vector3(20.0f, -1.0f, 0.0f));
}

TEST_F(TrapPlacementTest, AMazeForARoundWithoutAFloorSwitchesItselfOff) {
    Prepare({{2, 50, 1}}, 2);
    auto* maze = MakeObject("Maze Manager")->AddComponent<MazeManager>();
    maze->TrapId = 50;
    maze->MazeList = {MakeObject("Maze A")};
    Step();
    // Unlike the spawner, which keeps its list and just places nothing, a maze whose round has no
    // floor switches itself off and logs a warning.
    EXPECT_FALSE(On(maze));
    EXPECT_EQ(maze->PlacedMaze(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "MazeManager on 'Maze Manager': round 2 has no floor in the walkable floor's list; no maze "
                             "is placed. Add a floor for every round."));
}

}  // namespace
}  // namespace game::testing
