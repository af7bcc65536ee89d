/*
 * Loads the real "Home" scene and drives it as a player would, through button presses and touches.
 * LoadHome() places a DataManager with a fresh PlayerData at a chosen story progression, loads the
 * scene and finds the AbyssSelection board that two of the tests work on. The tests then check
 * zone texts and stage lists, the way from the adventure button to a chosen stage in
 * StageReference, and the panning of the map. Each test ends by requiring a log with nothing above
 * or below Info level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/SceneLoader.h"
#include "game/stages/AbyssSelection.h"
#include "game/stages/MapController.h"
#include "game/stages/StageDisplayUI.h"
#include "game/stages/StageReference.h"
#include "tests/game/core/ContentFixture.h"

namespace game::testing {
namespace {

// The shipped "Home": the world map, its screen buttons and the selection board.
class WorldMapContent : public ContentFixture {
protected:
    // The touches and the chosen stage are static state that outlives the fixture, so both are
    // reset here or the next test would start with them.
    ~WorldMapContent() override {
        eng::InputSource::ReleaseAll();
        StageReference::ResetForTests();
    }
    // Adds a failure for each entry that is not Info and shows its text, so one run reports every
    // offending message.
    void ExpectCleanLog() {
        for (const auto& e : log.entries()) {
            if (e.level != eng::LogLevel::Info) ADD_FAILURE() << e.text;
        }
    }
    // The player record is replaced and given its progression before the scene loads, because the
    // zone buttons depend on that number. One frame runs before the board is looked up.
    void LoadHome(int story) {
        DataManager* data = PlacedManager([](DataManager& m) { AuthorRanks(m); });
        data->ActivePlayerData = PlayerData();
        data->ActivePlayerData.StoryProgression = story;
        ASSERT_TRUE(eng::SceneManager::LoadScene("Home"));
        Step();
        board = eng::FindObjectOfType<AbyssSelection>();
        ASSERT_NE(board, nullptr);
    }
    // Finds the button by its object name, so the names in the scene are part of what the tests
    // rely on.
    static void Press(const std::string& name) {
        eng::GameObject* g = eng::GameObject::Find(name);
        ASSERT_NE(g, nullptr) << name;
        g->GetComponent<eng::Button>()->Press();
    }
    // A scene loader that does not exist yet counts as not loading.
    static bool Loading() {
        const SceneLoader* loader = SceneLoader::TryGetInstance();
        return loader && loader->IsLoading();
    }
    AbyssSelection* board = nullptr;
};

TEST_F(WorldMapContent, TheZoneTextsCoverFiveZonesInBothLanguages) {
    LoadHome(1);
    // Story progression at which each zone opens, by zone index: zones 0 and 1 are open from the
    // start, zone 4 needs 15.
    const int stories[] = {0, 0, 5, 10, 15};
    for (int zone = 0; zone < 5; ++zone) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(board->GetZoneStory(zone), stories[zone]);
        EXPECT_FALSE(board->GetZoneInfo(zone, 2).empty());
        EXPECT_FALSE(board->GetZoneInfo(zone, 3).empty());
        EXPECT_FALSE(board->GetZoneInfo(zone, 4).empty());
        EXPECT_NE(board->GetZoneInfo(zone, 3), board->GetZoneInfo(zone, 4));
    }
    // Index 5 is one past the last of the five zones and must give 100, not a value read from the
    // end of the text.
    EXPECT_EQ(board->GetZoneStory(5), 100) << "the text ends without a line break";
    ASSERT_EQ(board->DayStageDataList.size(), 4u);  // two in zone 1, two in zone 2
    ASSERT_EQ(board->NightStageDataList.size(), 4u);
    for (const auto& s : board->DayStageDataList) EXPECT_TRUE(s);
    for (const auto& s : board->NightStageDataList) EXPECT_TRUE(s);
    ExpectCleanLog();
}

TEST_F(WorldMapContent, TheAdventureButtonOpensTheBoardAndAStageEntryEntersTheBattle) {
    LoadHome(1);
    EXPECT_FALSE(board->BoardCanvas->enabled());
    Press("Adventure Button");
    EXPECT_TRUE(board->BoardCanvas->enabled());
    RunFor(0.5f);
    // Progression 1 opens zones 0 and 1 only.
    EXPECT_TRUE(eng::GameObject::Find("Zone 1 Button") != nullptr);
    EXPECT_EQ(eng::GameObject::Find("Zone 2 Button"), nullptr) << "hidden until progression 5";

    Press("Zone 1 Button");
    EXPECT_TRUE(board->DetailShown());
    EXPECT_EQ(board->ZoneNameText->text(), "Whisperwood");
    std::vector<std::string> labels;
    for (const auto& panel : board->DisplayPanels()) {
        EXPECT_EQ(panel->transform().parent(), &board->StageDetailContent->transform());
        labels.push_back(panel->GetComponent<StageDisplayUI>()->StageNameText->text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Stage 1", "Stage 2"}));
    RunFor(1.0f);

    // Showing a stage's information fills the text panel. Choosing the stage is the panel's own
    // button, pressed next on the other stage so the two results cannot be confused.
    board->DisplayPanels()[1]->GetComponent<StageDisplayUI>()->ShowInformation();
    EXPECT_EQ(board->StageNameText->text(), "Stage 2 Information");
    board->DisplayPanels()[0]->GetComponent<eng::Button>()->Press();
    ASSERT_TRUE(StageReference::ChoosenStageData);
    EXPECT_EQ(StageReference::ChoosenStageData->name, "Forest Path");
    EXPECT_FALSE(StageReference::Night);
    EXPECT_TRUE(Loading());
    ExpectCleanLog();
}

TEST_F(WorldMapContent, TheMapPansInsideItsBoundsAndItsButtonsOpenTheScreens) {
    LoadHome(1);
    MapController* map = eng::FindObjectOfType<MapController>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->VCamera);
    // A drag takes two frames: the finger goes down at x 0, then moves to 1900 in the next frame.
    eng::InputSource::SetTouches({eng::Touch{0, eng::Vector2(0, 540), eng::Vector2(), eng::TouchPhase::Began}});
    Step();
    eng::InputSource::SetTouches({eng::Touch{0, eng::Vector2(1900, 540), eng::Vector2(), eng::TouchPhase::Moved}});
    Step();
    // Dragged right: the view goes left and stops where its edge meets the map's (40 wide).
    EXPECT_FLOAT_EQ(map->VCamera->transform().position().x, -20.0f + 5.0f * 1920.0f / 1080.0f);
    eng::InputSource::ClearTouches();
    Step();

    Press("Radoro Vud Button");
    EXPECT_TRUE(Loading());
    Press("Equipment Button");  // ignored: a load is on its way
    ExpectCleanLog();
}

}  // namespace
}  // namespace game::testing
