/*
 * Checks what the pause button stops, shows and gives back. The button is a toggle, so the same
 * call pauses and resumes, and the expectations read the time scale, the input permit, the HUD
 * widgets and the recorded event order after each press. The constructor fills in the stage data,
 * while Build adds the managers and widgets and then starts the stage, so a test can leave Build
 * out to run without a game manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventRegister.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayEvent.h"
#include "game/stages/ItemCollector.h"
#include "game/stages/UIStageObjective.h"
#include "tests/game/stages/StageRunFixture.h"

namespace game::testing {
namespace {

class PhaseRecorder : public ZoEventListener<GameplayEvent> {
public:
    void OnZoEvent(GameplayEvent e) override { seen.push_back(e.EventType); }
    std::vector<GameplayEventTypes> seen;
};

// A five-round stage with two objectives and the pause menu's widgets on the HUD.
class PauseMenuTest : public StageRunFixture {
protected:
    // Five rounds give the "/5" of the area text, and the two Evaluate flags give the two
    // objective rows. The combo target of 20 appears in the first row's text.
    PauseMenuTest() : StageRunFixture(Options{5}) {
        stage->StageName = "Forest Path";
        stage->StageId = 1;
        stage->EvaluateCombo = true;
        stage->HighestComboTarget = 20;
        stage->EvaluateNoUltimate = true;
        EventRegister::ZoEventStartListening<GameplayEvent>(phases);
    }
    // The destructor body runs before the members are destroyed, so the recorder leaves the
    // register while it still exists.
    ~PauseMenuTest() override { EventRegister::ZoEventStopListening<GameplayEvent>(phases); }

    eng::Text* Label(const std::string& name) { return MakeObject(name)->AddComponent<eng::Text>(); }

    void Build() {
        MakeManagers();
        game = MakeObject("Game Manager")->AddComponent<GameManager>();
        collector = MakeObject("Item Collector")->AddComponent<ItemCollector>();
        hud->PauseCanvas = MakeObject("Pause Canvas")->AddComponent<eng::Canvas>();
        hud->PauseCanvas->SetEnabled(false);
        hud->SettingElementParent = MakeObject("Settings Half");
        hud->BattleInfoElementParent = MakeObject("Battle Info Half");
        // The halves start the other way round from what pausing shows, settings on and battle
        // info off, so the test sees both of them flip.
        hud->BattleInfoElementParent->SetActive(false);
        hud->StageNameText = Label("Stage Name");
        hud->StageIdText = Label("Stage Id");
        hud->LootAmountText = Label("Loot");
        hud->AreaProgressText = Label("Area");
        hud->BattleTimeText = Label("Battle Time");
        hud->ObjectiveContent = MakeObject("Objectives")->AddComponent<eng::RectTransform>();
        eng::GameObject* row = MakeObject("Objective Row");
        row->SetActive(false);
        auto* objective = row->AddComponent<UIStageObjective>();
        eng::GameObject* rowText = MakeObject("Objective Text");
        rowText->transform().SetParent(&row->transform(), false);
        objective->ObjectiveText = rowText->AddComponent<eng::Text>();
        hud->ObjectivePrefab = row;
        // Comes after the widgets are assigned, so the stage starts with a complete pause menu.
        Begin();
        Step(kDt);
    }
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> texts;
        eng::Transform& content = hud->ObjectiveContent->transform();
        for (int i = 0; i < content.childCount(); ++i) {
            texts.push_back(content.GetChild(i)->gameObject().GetComponent<UIStageObjective>()->ObjectiveText->text());
        }
        return texts;
    }

    PhaseRecorder phases;
    GameManager* game = nullptr;
    ItemCollector* collector = nullptr;
};

TEST_F(PauseMenuTest, ThePauseButtonStopsTimeAndShowsTheBattleThenGivesItAllBack) {
    Build();
    level->CurrentRoundId = 2;
    level->BattleTime = 125.5f;
    collector->AddPackToCollection(ItemPack{1, 1, 1, 3});
    collector->AddPackToCollection(ItemPack{2, 1, 2, 1});

    hud->PauseButtonAction();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game->Paused());
    EXPECT_FALSE(input->ControlPermit);
    EXPECT_EQ(phases.seen, std::vector<GameplayEventTypes>{GameplayEventTypes::Pause});
    EXPECT_TRUE(hud->PauseCanvas->enabled());
    EXPECT_FALSE(hud->SettingElementParent->activeSelf());
    EXPECT_TRUE(hud->BattleInfoElementParent->activeSelf());
    EXPECT_EQ(hud->StageNameText->text(), "Forest Path");
    // Stage and round ids count from 0 and are shown from 1: id 1 reads "Stage 2" and round 2
    // reads "Area 3/5". The time drops its fraction, 125.5 s being 2 * 60 + 5.
    EXPECT_EQ(hud->StageIdText->text(), "Stage 2");
    EXPECT_EQ(hud->LootAmountText->text(), "2");  // entries, not units
    EXPECT_EQ(hud->AreaProgressText->text(), "Area 3/5");
    EXPECT_EQ(hud->BattleTimeText->text(), "2:05");
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Reach 20 hit combo", "No Ultimate attack"}));

    hud->PauseButtonAction();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game->Paused());
    EXPECT_TRUE(input->ControlPermit);
    ASSERT_GE(phases.seen.size(), 2u);  // the game manager then restores the phase it kept
    EXPECT_EQ(phases.seen[1], GameplayEventTypes::UnPause);
    EXPECT_FALSE(hud->PauseCanvas->enabled());

    // Changed between two pauses to show that the texts are filled in again on a later pause,
    // while the objective rows stay at two instead of growing to four.
    level->CurrentRoundId = 3;
    hud->PauseButtonAction();
    EXPECT_EQ(hud->AreaProgressText->text(), "Area 4/5");
    EXPECT_EQ(RowTexts().size(), 2u);  // built once per scene
    // Resumes, so the test does not end with the static time scale at 0.
    hud->PauseButtonAction();
}

TEST_F(PauseMenuTest, WithoutAGameManagerThePauseButtonDoesNothing) {
    MakeManagers();
    hud->PauseCanvas = MakeObject("Pause Canvas")->AddComponent<eng::Canvas>();
    hud->PauseCanvas->SetEnabled(false);
    Begin();
    Step(kDt);
    hud->PauseButtonAction();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud->PauseCanvas->enabled());
    // The press has to stop before it fills the menu, not just before it shows it.
    EXPECT_FALSE(hud->PauseMenuBuilt());
}

}  // namespace
}  // namespace game::testing
