#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/audio_ui/ModalWindow.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/SceneLoader.h"
#include "game/core/TitleScreen.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/InventorySlot.h"
#include "game/progression/ItemDisplayUI.h"
#include "game/progression/Shop.h"
#include "game/stages/AbyssSelection.h"
#include "game/stages/AutoplayStriker.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageReference.h"
#include "game/stages/StageResult.h"
#include "game/story/DialogueManager.h"
#include "game/story/Tutorial.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

using DialogueEngine::DialogueManager;

constexpr float kFrame = 1.0f / 60.0f;

// A new player's road on the bundled content, driven only by taps and button presses:
// the title screen, the tutorial stage, the prologue at home, the first forest stage and
// its result, the forest dialogue, the equipment screen, the slime hunt's reward at the
// mission board, a rune bought in the shop and equipped; then the save on disk is read back. The stand-in striker fights for the knight, as in the
// headless stage run.
class PlayThrough : public SaveFixture, public ::testing::WithParamInterface<const char*> {
protected:
    PlayThrough() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        eng::InputSource::ReleaseAll();
        log.Clear();
    }
    ~PlayThrough() override {
        eng::InputSource::ReleaseAll();
        StageReference::ResetForTests();
    }

    static std::string ActiveScene() { return eng::SceneManager::GetActiveScene().name(); }
    static bool Loading() {
        const SceneLoader* loader = SceneLoader::TryGetInstance();
        return loader && loader->IsLoading();
    }
    bool ArriveIn(const std::string& scene, float seconds = 10.0f) {
        return RunUntil([&] { return !Loading() && ActiveScene() == scene; }, seconds);
    }
    // An active button by its object's name, the first in the scene's order.
    static eng::Button* FindButton(const std::string& name) {
        for (eng::Button* b : eng::FindObjectsOfType<eng::Button>()) {
            if (b->gameObject().name == name && b->gameObject().activeInHierarchy()) return b;
        }
        return nullptr;
    }
    static bool Press(const std::string& name) {
        eng::Button* b = FindButton(name);
        if (!b) return false;
        b->Press();
        return true;
    }
    // An active button by its name below an object of another name.
    static bool PressUnder(const std::string& ancestor, const std::string& name) {
        for (eng::Button* b : eng::FindObjectsOfType<eng::Button>()) {
            if (b->gameObject().name != name || !b->gameObject().activeInHierarchy()) continue;
            for (const eng::Transform* t = b->transform().parent(); t; t = t->parent()) {
                if (t->gameObject().name == ancestor) {
                    b->Press();
                    return true;
                }
            }
        }
        return false;
    }
    static ModalWindow* TopWindow() {
        ModalWindowManager* m = ModalWindowManager::TryGetInstance();
        return m && !m->ActiveModalWindowStack.empty() ? m->ActiveModalWindowStack.back().get() : nullptr;
    }
    // The first shown button of a message window ("Yes"), else its close area (a notice).
    static bool PressWindowButton(ModalWindow& w) {
        for (eng::Button* b : {w.Button1.get(), w.Button2.get(), w.Button3.get()}) {
            if (b && b->gameObject().activeInHierarchy()) {
                b->Press();
                return true;
            }
        }
        return Press("Close Area");
    }
    // Taps the dialogue on until it closes: the line, the chapter card, then the next.
    bool ReadDialogue(float seconds) {
        return RunUntil(
            [&] {
                DialogueManager* d = DialogueManager::TryGetInstance();
                if (!d || !d->IsActive()) return true;
                if (!Press("Card Background")) Press("Tap Area");
                return false;
            },
            seconds);
    }
    // Plays the loaded stage to its result, pressing the tutorial on as it asks.
    bool PlayStage(int maxFrames) {
        AutoplayStriker striker;
        for (int frame = 0; frame < maxFrames; ++frame) {
            Step(kFrame);
            striker.Step(kFrame, nullptr);
            for (Tutorial* t : eng::FindObjectsOfType<Tutorial>()) {
                if (t->IsActive() && t->NextButton) t->NextButton->Press();
            }
            LevelManager* level = LevelManager::TryGetInstance();
            if (level && level->Result && level->Result->ShowCount() > 0) return true;
        }
        return false;
    }
    PlayerData& Record() { return DataManager::Instance()->ActivePlayerData; }
};

TEST_P(PlayThrough, FromTheTitleScreenThroughTheTutorialAStageTheEquipmentAndTheShop) {
    const std::string language = GetParam();
    ASSERT_TRUE(eng::SceneManager::LoadScene("Title Screen"));
    Step();

    // The language is picked in the settings window of the title screen.
    ASSERT_TRUE(Press("Settings Button"));
    Step();
    ASSERT_TRUE(Press(language + " Button"));
    EXPECT_EQ(eng::Localization::CurrentLanguage(), language);
    // The notice that some texts change only later is closed with its button.
    Step();
    ASSERT_NE(TopWindow(), nullptr);
    ASSERT_TRUE(PressWindowButton(*TopWindow()));
    RunFor(0.5f);
    EXPECT_EQ(TopWindow(), nullptr);
    for (eng::Button* b : eng::FindObjectsOfType<eng::Button>()) {
        if (b->gameObject().name == "Close" && b->gameObject().activeInHierarchy()) b->Press();
    }
    Step();

    // A tap once the title screen takes one: a new save starts in the tutorial stage.
    TitleScreen* title = eng::FindObjectOfType<TitleScreen>();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(RunUntil([&] { return title->FileReady && title->delayTimer() >= title->InputDelay; }, 10.0f));
    eng::EventSystem* events = eng::FindObjectOfType<eng::EventSystem>();
    ASSERT_NE(events, nullptr);
    const eng::Vector2 screen = eng::Canvas::screenSize();
    events->Click(eng::Vector2(screen.x * 0.5f, screen.y * 0.5f));
    std::fprintf(stderr, "%s\n", log.Describe().c_str());
    ASSERT_TRUE(ArriveIn("Scene 03")) << ActiveScene();
    ASSERT_TRUE(StageReference::ChoosenStageData);
    EXPECT_EQ(StageReference::ChoosenStageData->name, "Tutorial Stage");

    ASSERT_TRUE(PlayStage(8000));
    EXPECT_TRUE(LevelManager::TryGetInstance()->Result->ShownClear());
    EXPECT_EQ(Record().StoryProgression, 1);  // "Tutorial 1"

    // Home: the prologue plays, then the first forest stage is entered from the board.
    ASSERT_TRUE(RunUntil([] { return FindButton("Home Button") != nullptr; }, 15.0f));
    ASSERT_TRUE(Press("Home Button"));
    ASSERT_TRUE(ArriveIn("Home")) << ActiveScene();
    ASSERT_TRUE(RunUntil([] { return DialogueManager::TryGetInstance() && DialogueManager::TryGetInstance()->IsActive(); },
                         3.0f));
    ASSERT_TRUE(ReadDialogue(120.0f));
    EXPECT_EQ(Record().StoryProgression, 2);  // "Prologue"

    ASSERT_TRUE(Press("Adventure Button"));
    RunFor(0.5f);
    ASSERT_TRUE(Press("Zone 1 Button"));
    RunFor(1.0f);
    AbyssSelection* board = eng::FindObjectOfType<AbyssSelection>();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->DisplayPanels().empty());
    board->DisplayPanels()[0]->GetComponent<eng::Button>()->Press();
    ASSERT_TRUE(ArriveIn("Scene 03")) << ActiveScene();
    EXPECT_EQ(StageReference::ChoosenStageData->name, "Forest Path");
    ASSERT_TRUE(PlayStage(12000));
    StageResult* result = LevelManager::TryGetInstance()->Result.get();
    EXPECT_TRUE(result->ShownClear());
    EXPECT_EQ(Record().StoryProgression, 3);  // "Stage 1 0"
    const int moneyAfterStage = Record().Money;
    EXPECT_GT(moneyAfterStage, 0);

    ASSERT_TRUE(RunUntil([] { return FindButton("Home Button") != nullptr; }, 15.0f));
    ASSERT_TRUE(Press("Home Button"));
    ASSERT_TRUE(ArriveIn("Home")) << ActiveScene();
    ASSERT_TRUE(RunUntil([] { return DialogueManager::TryGetInstance() && DialogueManager::TryGetInstance()->IsActive(); },
                         3.0f));
    ASSERT_TRUE(ReadDialogue(60.0f));
    EXPECT_EQ(Record().StoryProgression, 4);  // "Forest Arrival"

    // The equipment screen opens from the map and goes back home.
    ASSERT_TRUE(Press("Equipment Button"));
    ASSERT_TRUE(ArriveIn("Equipment")) << ActiveScene();
    RunFor(1.0f);
    for (Tutorial* t : eng::FindObjectsOfType<Tutorial>()) {
        for (int i = 0; i < 10 && t->IsActive(); ++i) {
            t->NextButton->Press();
            Step();
        }
    }
    ASSERT_TRUE(Press("Back Button"));
    ASSERT_TRUE(ArriveIn("Home")) << ActiveScene();
    RunFor(0.5f);

    // The mission board pays the slime hunt the stage completed.
    ASSERT_TRUE(Press("Missions Button"));
    RunFor(1.0f);
    bool claimed = false;
    for (eng::Button* row : eng::FindObjectsOfType<eng::Button>()) {
        if (claimed || row->gameObject().name.rfind("Mission Row", 0) != 0 || !row->gameObject().activeInHierarchy()) continue;
        row->Press();
        Step();
        claimed = Press("Claim Button");
    }
    ASSERT_TRUE(claimed);
    RunFor(0.5f);
    EXPECT_TRUE(Record().CheckClaimStatus("M001"));
    EXPECT_EQ(Record().Money, moneyAfterStage + 100);
    EXPECT_EQ(Record().StoryProgression, 5);  // the board showed the story quest: "See Story Quest SQ01"
    ASSERT_TRUE(PressUnder("Mission Board", "Close Button"));
    RunFor(1.0f);

    // A purchase: the shop's first offer, bought and confirmed.
    ASSERT_TRUE(Press("Shop Button"));
    RunFor(0.5f);
    Shop* shop = eng::FindObjectOfType<Shop>();
    ASSERT_NE(shop, nullptr);
    // A Life Rune of level 1, 100 gold: the stage's gold pays for it.
    ItemDisplayUI* rune = nullptr;
    for (const auto& panel : shop->BuyPanels()) {
        if (panel && panel->ItemNameText && panel->ItemNameText->text().rfind("Life Rune", 0) == 0) {
            rune = panel.get();
            break;
        }
    }
    ASSERT_NE(rune, nullptr);
    ASSERT_GE(Record().Money, 100);
    const int moneyBefore = Record().Money;
    const int runesBefore = Record().GetItemOwn(20001, 1);
    rune->GetComponent<eng::Button>()->Press();
    Step();
    ASSERT_TRUE(shop->BuyButton);
    shop->BuyButton->Press();
    ModalWindow* confirm = TopWindow();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->DescText);
    EXPECT_EQ(confirm->DescText->text(), language == "Indonesian" ? "Apakah kamu yakin ingin membeli barang ini?"
                                                                  : "Are you sure you want to buy this item?");
    ASSERT_TRUE(PressWindowButton(*confirm));
    RunFor(0.5f);
    EXPECT_EQ(Record().Money, moneyBefore - 100);
    EXPECT_EQ(Record().GetItemOwn(20001, 1), runesBefore + 1);

    // The rune goes into the first rune slot of the equipment screen.
    RunFor(0.5f);
    ASSERT_TRUE(Press("Equipment Button"));
    ASSERT_TRUE(ArriveIn("Equipment")) << ActiveScene();
    RunFor(1.0f);
    InventoryManager* equipment = eng::FindObjectOfType<InventoryManager>();
    ASSERT_NE(equipment, nullptr);
    ASSERT_TRUE(Press("Rune Slot 0"));
    Step();
    eng::Button* runeButton = nullptr;
    for (const auto& [slotId, slot] : equipment->inventoryItemDict()) {
        const CollectibleItem* held = Record().GetItemBySlotId(slotId);
        if (slot && held && held->UniqueId == 20001) runeButton = slot->GetComponent<eng::Button>();
    }
    ASSERT_NE(runeButton, nullptr);
    runeButton->Press();
    Step();
    ASSERT_TRUE(Press("Equip Button"));
    Step();
    ASSERT_TRUE(Press("Back Button"));  // the screen writes the slots into the record as it closes
    ASSERT_TRUE(ArriveIn("Home")) << ActiveScene();
    ASSERT_FALSE(Record().EquipSlotValIdList.empty());
    const int equippedSlot = Record().EquipSlotValIdList[0];
    EXPECT_GE(equippedSlot, 0);
    EXPECT_EQ(Record().GetItemBySlotId(equippedSlot)->UniqueId, 20001);

    // The save on disk holds the road once the game is closed.
    RunFor(1.0f);
    const PlayerData live = Record();
    ShutdownRuntime();
    const std::optional<PlayerData> saved = FileRecord();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->StoryProgression, 5);
    EXPECT_EQ(saved->Money, live.Money);
    EXPECT_TRUE(saved->CheckClaimStatus("M001"));
    ASSERT_FALSE(saved->EquipSlotValIdList.empty());
    // Saving numbers the slots afresh; the first rune slot still holds the Life Rune.
    const CollectibleItem* savedRune = saved->GetItemBySlotId(saved->EquipSlotValIdList[0]);
    ASSERT_NE(savedRune, nullptr);
    EXPECT_EQ(savedRune->UniqueId, 20001);
    EXPECT_EQ(saved->GetItemOwn(20001, 1), runesBefore + 1);
    EXPECT_EQ(std::count(saved->TutorialIdList.begin(), saved->TutorialIdList.end(), 1), 1);
    // The road's only notices: a bundle asked for again while loaded, and the prologue asking
    // for the music "Home" already plays.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Asset Bundle Already Loaded"), 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Same bgm intro"), 1);
    for (const eng::LogEntry& e : log.Unchecked()) ADD_FAILURE() << e.text;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PlayThrough, ::testing::Values("English", "Indonesian"));

}  // namespace
}  // namespace game::testing
