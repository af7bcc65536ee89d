/*
 * Checks which stages the board offers, how it shows them and what happens when one is entered. A
 * test sets the record and the CSV first, then builds the board, which lists zone 0 at once, and
 * afterwards acts through the board's own methods. Day and night each have their own stage list,
 * and an entry remembers its index in that full list apart from the number it shows. Entering
 * stores the choice in StageReference and then either loads the battle or opens the consumable
 * pocket.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Localization.h"
#include "game/core/CollectibleItem.h"
#include "game/core/SceneLoader.h"
#include "game/progression/ConsumablePocket.h"
#include "game/stages/ZoneButton.h"
#include "tests/game/stages/AbyssSelectionFixture.h"

namespace game::testing {
namespace {

using Mode = AbyssSelection::StageMode;

class AbyssSelectionTest : public AbyssSelectionFixture {
protected:
    // The order given is kept, and a stage's position in its list is the index that the entries
    // and EnterStage use.
    AbyssSelection* BoardOf(std::vector<StageData*> day, std::vector<StageData*> night = {}) {
        return MakeBoard([&](AbyssSelection& b) {
            for (StageData* s : day) b.DayStageDataList.emplace_back(s);
            for (StageData* s : night) b.NightStageDataList.emplace_back(s);
        });
    }
    void Own(int uniqueId, CollectibleType kind) {
        data->ActivePlayerData.AddItemToInventory(CollectibleItem{uniqueId, kind, 1, 0}, kind);
    }
    // Replaces the whole progress list with one record, so a later call can also lower a score.
    void SetScore(int zone, int stageId, int score) {
        data->ActivePlayerData.StageProgressList = {StageProgress{0, zone, stageId, score}};
    }
};

struct AccessCase {
    const char* what;
    int story;
    int rankPoints;  // 200 is rank 2, 400 rank 3 on the tenths curve
    bool offered;
};

class AccessRule : public AbyssSelectionTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(AccessRule, OffersAStageInsideItsStoryRangeFromItsRankOn) {
    data->ActivePlayerData.StoryProgression = GetParam().story;
    data->ActivePlayerData.RankPoint = GetParam().rankPoints;
    // The stage needs story 5 exactly and rank 3. The record is set beforehand because the list is
    // filled while the board is being made.
    BoardOf({Stage(0, 0, 5, 5, 3)});
    EXPECT_EQ(board->DisplayPanels().size(), GetParam().offered ? 1u : 0u);
}

// Each refused case differs from the accepted one in a single value, so a failure points to one
// bound. Story 4 and 6 fall outside the range from 5 to 5, and 200 points stop at rank 2.
INSTANTIATE_TEST_SUITE_P(Bounds, AccessRule,
                         ::testing::Values(AccessCase{"AtTheOneProgressionAndTheRank", 5, 400, true},
                                           AccessCase{"OneProgressionLater", 6, 400, false},
                                           AccessCase{"OneProgressionEarlier", 4, 400, false},
                                           AccessCase{"OneRankBelow", 5, 200, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AbyssSelectionTest, ListsByStageIdInListOrderAndNumbersWhatIsShown) {
    // Index 1 belongs to another zone and index 4 needs story 50, so both drop out. The rest sort
    // by stage id: 2 and 3 share id 0 and keep their list order, then 5 with id 1, then 0 with id
    // 2. The labels count only what is left, 1 to 4.
    BoardOf({Stage(0, 2), Stage(1, 0), Stage(0, 0), Stage(0, 0), Stage(0, 1, 50, 99), Stage(0, 1)});
    // Zone 0 is selected and listed as the board is made.
    std::vector<int> indices;
    std::vector<std::string> labels;
    for (const StageDisplayUI* e : Entries()) {
        indices.push_back(e->StageDataIndex());
        labels.push_back(Label(e));
        EXPECT_EQ(e->transform().parent(), &board->StageDisplayContent->transform());
    }
    EXPECT_EQ(indices, (std::vector<int>{2, 3, 5, 0}));
    EXPECT_EQ(labels, (std::vector<std::string>{"Stage 1", "Stage 2", "Stage 3", "Stage 4"}));

    // The detail list goes under its own container.
    board->SetMode(Mode::Day);
    ASSERT_EQ(Entries().size(), 4u);
    EXPECT_EQ(Entries()[0]->transform().parent(), &board->StageDetailContent->transform());
    // The order starts at 1, so the fourth entry holds 4.
    EXPECT_EQ(Entries()[3]->StageOrder(), 4);
}

TEST_F(AbyssSelectionTest, ScoresShowAsStarsAndALetter) {
    struct Row {
        int score;
        int stars;
        eng::Sprite* letter;
    };
    BoardOf({Stage(0, 0)});
    // Never finished: no record yet, and listing makes one with -1.
    ASSERT_EQ(Entries().size(), 1u);
    // Unfinished is not the same as a score of 0. Both light no star, but -1 shows the blank
    // symbol and 0 the letter F.
    EXPECT_EQ(Entries()[0]->StageScore(), -1);
    EXPECT_EQ(LitStars(Entries()[0], lit), 0);
    EXPECT_EQ(LitStars(Entries()[0], unlit), 3);
    EXPECT_EQ(Entries()[0]->StageRankImage->sprite().get(), blank);
    // Listing writes to the player record: the progress list was empty before the board was made.
    ASSERT_EQ(data->ActivePlayerData.StageProgressList.size(), 1u);
    EXPECT_EQ(data->ActivePlayerData.StageProgressList[0].StageScore, -1);

    eng::GameObject* first = board->DisplayPanels()[0].get();
    // The same pooled entry is refilled each time; 5 then 2 shows exactly one star.
    const Row rows[] = {{0, 0, rankF}, {1, 0, rankF}, {2, 1, rankC}, {3, 2, rankB}, {4, 2, rankA},
                        {5, 3, rankS}, {7, 3, rankS}, {2, 1, rankC}};
    // Scores 3 and 4 both light two stars and differ only in the letter, B or A. A score of 7
    // shows the same as 5, so values above the top stay at three stars and S.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.score);
        SetScore(0, 0, row.score);
        // Setting the mode lists the stages anew even when it is already Day, and that is how the
        // changed score reaches the entry.
        board->SetMode(Mode::Day);
        ASSERT_EQ(Entries().size(), 1u);
        const StageDisplayUI* e = Entries()[0];
        EXPECT_EQ(&e->gameObject(), first);
        EXPECT_EQ(LitStars(e, lit), row.stars);
        EXPECT_EQ(LitStars(e, unlit), 3 - row.stars);
        EXPECT_EQ(e->StageRankImage->sprite().get(), row.letter);
    }
}

TEST_F(AbyssSelectionTest, TheStoryMarkShowsOnTheStageThatMovesTheStoryOn) {
    data->ActivePlayerData.StoryProgression = 4;
    StageData* now = Stage(0, 0);
    // Story 4 is in this list, so the mark shows. The other stage names only 5: it is still
    // offered, because this list decides the mark and not the access.
    now->StoryAccessList = {3, 4};
    StageData* later = Stage(0, 1);
    later->StoryAccessList = {5};
    BoardOf({now, later});
    ASSERT_EQ(Entries().size(), 2u);
    EXPECT_TRUE(Entries()[0]->StoryMark->gameObject().activeSelf());
    EXPECT_FALSE(Entries()[1]->StoryMark->gameObject().activeSelf());
}

TEST_F(AbyssSelectionTest, ZoneSteppingWrapsOverTheLastOpenZone) {
    // At story 20 the zones needing 0, 10 and 20 are open, so zone 2 is the last. Forward from 2
    // wraps to 0, and back from 0 wraps to 2.
    csv->text =
        "Zone,Story,Name\n0,0,Forest\n1,10,Snowfield\n2,20,Lava\n3,30,Temple\n4,40,Castle\n";
    data->ActivePlayerData.StoryProgression = 20;
    BoardOf({});
    board->SelectAbyssZone(2);
    board->ChangeZone(true);
    EXPECT_EQ(board->SelectedZone(), 0);
    board->ChangeZone(false);
    EXPECT_EQ(board->SelectedZone(), 2);
    board->ChangeZone(false);
    EXPECT_EQ(board->SelectedZone(), 1);
    // With -1 no zone is selected. Stepping back then lands on the last open zone, and stepping
    // forward on zone 0.
    board->SelectZone(-1);
    board->ChangeZone(false);
    EXPECT_EQ(board->SelectedZone(), 2);
    board->SelectZone(-1);
    board->ChangeZone(true);
    EXPECT_EQ(board->SelectedZone(), 0);
}

TEST_F(AbyssSelectionTest, ALockedZoneBetweenOpenOnesIsSteppedThrough) {
    // At story 10 only zones 0 and 3 are open. The wrap looks at the last open zone alone, so
    // forward from 0 stops on the locked zone 1, while back from 0 goes to 3.
    csv->text = "Zone,Story,Name\n0,0,Forest\n1,50,Snowfield\n2,50,Lava\n3,10,Temple\n4,50,Castle";
    data->ActivePlayerData.StoryProgression = 10;
    BoardOf({});
    board->SelectAbyssZone(0);
    board->ChangeZone(true);
    EXPECT_EQ(board->SelectedZone(), 1);
    board->SelectAbyssZone(0);
    board->ChangeZone(false);
    EXPECT_EQ(board->SelectedZone(), 3);
}

TEST_F(AbyssSelectionTest, TheZoneAfterTheLastRowIsLockedUnlessTheTextEndsWithALineBreak) {
    // Zone n is read from the line after the heading plus n. Zone 1 has no line here and reads
    // 100, beyond the story value any open zone asks for, while zone -1 lands on the heading,
    // whose story cell is no number and reads 0.
    csv->text = "Zone,Story,Name,English,Indonesian\n0,3,Forest,Green woods,Hutan hijau";
    BoardOf({});
    EXPECT_EQ(board->GetZoneStory(0), 3);
    EXPECT_EQ(board->GetZoneStory(1), 100);
    EXPECT_EQ(board->GetZoneInfo(1, 2), "");
    EXPECT_EQ(board->GetZoneStory(-1), 0) << "the heading's story cell is text";
}

TEST_F(AbyssSelectionTest, AFinalLineBreakOpensTheZoneAfterTheLastRow) {
    // The final break adds an empty line. Zone 1 now has a line without a story cell and reads 0,
    // and zone 2 is the first without a line.
    csv->text = "Zone,Story,Name,English,Indonesian\n0,3,Forest,Green woods,Hutan hijau\n";
    BoardOf({});
    EXPECT_EQ(board->GetZoneStory(1), 0);
    EXPECT_EQ(board->GetZoneStory(2), 100);
}

TEST_F(AbyssSelectionTest, CellsOutsideTheTextReadEmptyAndBadStoryCellsReadZero) {
    // The rows cover a full line, a story cell that is no number, a line with the zone alone and a
    // number with spaces around it. The first bad cell and the missing one read 0, and the padded
    // 7 is still read as 7.
    csv->text = "Zone,Story,Name,English,Indonesian\n0,3,Forest,Green woods,Hutan hijau\n1,abc,Snowfield\n2\n3, 7 ,Temple";
    BoardOf({});
    EXPECT_EQ(board->GetZoneInfo(0, 4), "Hutan hijau");
    EXPECT_EQ(board->GetZoneInfo(0, 5), "") << "beyond the widest line";
    EXPECT_EQ(board->GetZoneInfo(1, 3), "") << "a short line";
    EXPECT_EQ(board->GetZoneStory(1), 0);
    EXPECT_EQ(board->GetZoneStory(2), 0);
    EXPECT_EQ(board->GetZoneStory(3), 7);
}

TEST_F(AbyssSelectionTest, ANightZoneWithoutStagesListsNothingAndTheNameComesBack) {
    // Zone 1 has a stage by day only, and the night stage lies in zone 0. Switching to night keeps
    // zone 1 selected, so its list is empty.
    BoardOf({Stage(1, 0)}, {Stage(0, 0)});
    board->SelectAbyssZone(1);
    EXPECT_EQ(board->SelectedZoneName(), "Snowfield");
    EXPECT_EQ(board->ZoneNameText->text(), "Snowfield");
    EXPECT_EQ(board->ZoneDescriptionText->text(), "White hills");
    EXPECT_EQ(Entries().size(), 1u);
    board->ChangeStageMode();
    EXPECT_EQ(board->Mode(), Mode::Night);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(board->ZoneNameText->text(), "Snowfield (Night)");
    board->ChangeStageMode();
    EXPECT_EQ(board->ZoneNameText->text(), "Snowfield");
    EXPECT_EQ(Entries().size(), 1u);

    eng::Localization::SetLanguage("Indonesian");
    // Selected again so that the description is fetched in the new language.
    board->SelectAbyssZone(1);
    EXPECT_EQ(board->ZoneDescriptionText->text(), "Bukit putih");
    board->ChangeStageMode();
    EXPECT_EQ(board->ZoneNameText->text(), "Snowfield (Malam)");
    // The language is shared by the whole process, so it is put back for later tests. Only
    // non-fatal expectations come before, so a failed one does not skip this line.
    eng::Localization::SetLanguage("English");
}

TEST_F(AbyssSelectionTest, BackFromTheZoneDetailGoesToTheZonesThenCloses) {
    BoardOf({Stage(0, 0)});
    board->ShowAbyss(true);
    EXPECT_TRUE(board->BoardCanvas->enabled());
    board->SelectAbyssZone(0);
    EXPECT_TRUE(board->DetailShown());
    EXPECT_FALSE(board->ZoneButtonParent->activeSelf());
    EXPECT_TRUE(board->ZoneBannerParent->activeSelf());

    // Closing works in two steps. With the detail open this call only returns to the zone buttons,
    // and the next one closes the board.
    board->ShowAbyss(false);
    EXPECT_FALSE(board->DetailShown());
    EXPECT_TRUE(board->ZoneButtonParent->activeSelf());
    // Waits as long as the real closing below, so a close that was started by mistake and runs
    // late would show here.
    RunFor(0.5f);
    EXPECT_TRUE(board->BoardCanvas->enabled());

    board->ShowAbyss(false);
    RunFor(0.5f);
    EXPECT_FALSE(board->BoardCanvas->enabled());
    EXPECT_FALSE(board->BackgroundPanel->gameObject().activeSelf());
}

TEST_F(AbyssSelectionTest, OpeningTheBoardReturnsToDayMode) {
    BoardOf({Stage(0, 0)}, {Stage(0, 0)});
    // True means night, and the check below confirms it, so the return to Day can only come from
    // opening the board.
    board->ChangeMode(true);
    EXPECT_EQ(board->Mode(), Mode::Night);
    board->ShowAbyss(true);
    EXPECT_EQ(board->Mode(), Mode::Day);
}

TEST_F(AbyssSelectionTest, TheInformationTitleCountsTheModesFullList) {
    StageData* third = Stage(1, 0);
    // Two enemies for three rows, one item for two rows and two objectives for three rows: each
    // list leaves one row over, which must be hidden.
    third->AppearEnemyList = {1001, 1002};
    third->ObtainableItemList = {20001};
    third->EvaluateClearTime = true;
    third->ClearTimeTarget = 120.0f;
    third->EvaluateCombo = true;
    third->HighestComboTarget = 10;
    BoardOf({Stage(0, 0), Stage(0, 1), third}, {Stage(1, 0)});
    board->MinEnemyInfo = 0;
    board->MinItemInfo = 0;
    board->SelectZone(1);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Label(Entries()[0]), "Stage 1");
    Entries()[0]->ShowInformation();

    // The entry is labelled 1 because it is the only one shown in zone 1. The title counts the
    // full day list instead, where the stage has index 2, hence 3.
    EXPECT_EQ(board->StageNameText->text(), "Stage 3 Information");
    EXPECT_EQ(board->SelectedDataIndex(), 2);
    EXPECT_TRUE(board->InformationWindow->transform().parent()->gameObject().activeSelf());
    EXPECT_TRUE(board->DetailPanel->activeSelf());
    EXPECT_TRUE(board->EnterButton->gameObject().activeSelf());
    std::vector<bool> enemyRows;
    for (const auto& row : board->EnemyList) enemyRows.push_back(row->activeSelf());
    EXPECT_EQ(enemyRows, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(board->EnemyList[0]->transform().GetChild(0)->GetChild(0)->GetComponent<eng::Image>()->enabled());
    EXPECT_TRUE(board->ItemList[0]->activeSelf());
    EXPECT_FALSE(board->ItemList[1]->activeSelf());
    std::vector<bool> objectiveRows;
    for (const auto& row : board->ObjectiveList) objectiveRows.push_back(row->activeSelf());
    EXPECT_EQ(objectiveRows, (std::vector<bool>{true, true, false}));

    board->ChangeMode(true);
    // The index now refers to the night list, where 0 gives stage 1.
    board->ShowInfoDetail(0, 1);
    EXPECT_EQ(board->StageNameText->text(), "Stage 1 (Night) Information");
}

TEST_F(AbyssSelectionTest, AnIndexBeyondTheListOpensTheWindowWithoutDetail) {
    BoardOf({Stage(0, 0)});
    // The list holds one stage, so index 4 finds none. The window still opens, but the detail and
    // the enter button stay hidden, and entering from there stores no choice.
    board->ShowInfoDetail(4, 1);
    EXPECT_TRUE(board->InformationWindow->transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(board->DetailPanel->activeSelf());
    EXPECT_FALSE(board->EnterButton->gameObject().activeSelf());
    board->EnterAbyss();
    EXPECT_FALSE(StageReference::ChoosenStageData);
    board->ShowInformationWindow(false);
    EXPECT_FALSE(board->InformationWindow->transform().parent()->gameObject().activeSelf());
}

// --- entering ---

class EnterStage : public AbyssSelectionTest {
protected:
    // Activated only once its panel is set, for the same reason as the board. The tests call it
    // from the board's callback, while the board is still inactive.
    ConsumablePocket* MakePocket() {
        eng::GameObject* go = MakeObject("Consumable Pocket");
        go->SetActive(false);
        ConsumablePocket* p = go->AddComponent<ConsumablePocket>();
        p->SelectionPanel = Child(*go, "Panel");
        go->SetActive(true);
        return p;
    }
    // Without a loader instance nothing can be loading, so that counts as false.
    static bool Loading() {
        const SceneLoader* loader = SceneLoader::TryGetInstance();
        return loader && loader->IsLoading();
    }
};

TEST_F(EnterStage, WithoutConsumablesTheBattleLoadsAndCarriesNoConsumable) {
    // Three other kinds of item are owned, so the inventory is not empty but holds nothing the
    // pocket could offer.
    Own(20001, CollectibleType::Rune);
    Own(30001, CollectibleType::Familiar);
    Own(50005, CollectibleType::Material);
    StageReference::ConsumableUsedUniqueId = 10006;  // left from an earlier pocket choice
    // Has the same zone and stage id as the day stage, so only the mode can decide which of the
    // two is chosen.
    StageData* night = Stage(0, 0);
    MakeBoard([&](AbyssSelection& b) {
        b.DayStageDataList.emplace_back(Stage(0, 0));
        b.NightStageDataList.emplace_back(night);
        b.ItemPocket = MakePocket();
    });
    board->ChangeMode(true);
    board->EnterStage(0);
    EXPECT_EQ(StageReference::ChoosenStageData.get(), night);
    EXPECT_TRUE(StageReference::Night);
    // -1 stands for no consumable and must replace the 10006 set above, or the battle would start
    // with an item the player never picked.
    EXPECT_EQ(StageReference::ConsumableUsedUniqueId, -1);
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(board->ItemPocket->SelectionPanel->activeSelf());
}

TEST_F(EnterStage, OneConsumableUnitOpensThePocketInstead) {
    Own(10006, CollectibleType::Consumable);
    StageData* day = Stage(0, 0);
    MakeBoard([&](AbyssSelection& b) {
        b.DayStageDataList.emplace_back(day);
        b.ItemPocket = MakePocket();
    });
    // The choice is stored before the pocket opens, while loading has to wait for the pocket.
    board->EnterStage(0);
    EXPECT_EQ(StageReference::ChoosenStageData.get(), day);
    EXPECT_FALSE(StageReference::Night);
    EXPECT_TRUE(board->ItemPocket->SelectionPanel->activeSelf());
    EXPECT_FALSE(Loading());
}

TEST_F(EnterStage, ASecondTapWhileLoadingIsIgnored) {
    StageData* first = Stage(0, 0);
    BoardOf({first, Stage(0, 1)});
    board->EnterStage(0);
    ASSERT_TRUE(Loading());
    board->EnterStage(1);
    // No second load was asked for (the loader would warn), and the first choice stands.
    EXPECT_EQ(StageReference::ChoosenStageData.get(), first);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(EnterStage, IsRefusedWithoutAStageOfTheSelectedZone) {
    BoardOf({Stage(0, 0)});
    // Index 0 exists in the list, but its stage belongs to zone 0. With zone 3 selected the index
    // alone is not enough to enter.
    board->SelectZone(3);
    board->EnterStage(0);
    EXPECT_FALSE(StageReference::ChoosenStageData);
    EXPECT_FALSE(Loading());
}

// --- zone buttons ---

struct ZoneButtonCase {
    int story;
    bool shown;
};

class ZoneButtonRange : public AbyssSelectionFixture, public ::testing::WithParamInterface<ZoneButtonCase> {};

// The button checks the range when it becomes active, so the range is set while it is inactive.
// Outside the range it switches itself off again and keeps no click listener.
TEST_P(ZoneButtonRange, ShowsOnlyInsideItsStoryRange) {
    data->ActivePlayerData.StoryProgression = GetParam().story;
    eng::GameObject* go = MakeObject("Zone Button");
    go->SetActive(false);
    eng::Button* button = go->AddComponent<eng::Button>();
    ZoneButton* zone = go->AddComponent<ZoneButton>();
    zone->StoryMin = 10;
    zone->StoryMax = 20;
    go->SetActive(true);
    EXPECT_EQ(go->activeSelf(), GetParam().shown);
    EXPECT_EQ(button->onClick.listenerCount(), GetParam().shown ? 1 : 0) << "the click sound";
    // Switching off removes the listener, so showing the button repeatedly does not stack up click
    // sounds.
    go->SetActive(false);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

// Both ends belong to the range: 10 and 20 show the button, 9 and 21 hide it.
INSTANTIATE_TEST_SUITE_P(Bounds, ZoneButtonRange,
                         ::testing::Values(ZoneButtonCase{9, false}, ZoneButtonCase{10, true},
                                           ZoneButtonCase{20, true}, ZoneButtonCase{21, false}),
                         [](const auto& info) { return "Story" + std::to_string(info.param.story); });

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class BoardWithoutCsv : public AbyssSelectionFixture {};

TEST_F(BoardWithoutCsv, EveryZoneReadsLockedAndTheMissingTextIsSaid) {
    // The callback runs after the default CSV is set, so this clears it before the board starts.
    MakeBoard([](AbyssSelection& b) { b.ZoneDescriptionCSV = nullptr; });
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "AbyssSelection on 'Abyss Selection' has no ZoneDescriptionCSV; every zone reads as "
                             "locked and unnamed until one is set"));
    EXPECT_EQ(board->GetZoneStory(0), 100);
    EXPECT_EQ(board->GetZoneInfo(0, 2), "");
    // The last open zone falls back to 0, so a step forward from 0 wraps straight back to 0.
    board->ChangeZone(true);
    EXPECT_EQ(board->SelectedZone(), 0) << "with no open zone the last is 0";
}

}  // namespace
}  // namespace game::testing
