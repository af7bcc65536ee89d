/*
 * Checks how the knight's rank panel turns a point total into a rank, a progress bar and the
 * points still missing, and how it reacts when the total changes. Place writes the points into the
 * save record and then activates a panel, so the panel starts from them. Gain changes the same
 * record and notifies the data manager, after which Step or RunFor lets the bar fill. A rank-up is
 * observed as a modal window on the fixture's message stack.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "game/progression/KnightInfoUI.h"
#include "tests/game/progression/EquipmentScreenFixture.h"

namespace game::testing {
namespace {

// The fixture's rank curve sits on every tenth of 2000 points: rank r + 1 starts at
// r x 200 points, and rank 10 is the highest.
class KnightInfoUITest : public EquipmentScreenFixture {
protected:
    // The object stays inactive until the points and the parts are in place, so the panel finds
    // them when it is activated. With withParts false the images, texts and symbols stay unset.
    KnightInfoUI* Place(int points, bool withParts = true) {
        Record().RankPoint = points;
        eng::GameObject* go = MakeObject("Knight Info");
        go->SetActive(false);
        KnightInfoUI* ui = go->AddComponent<KnightInfoUI>();
        if (withParts) {
            ui->KnightPointFill = Img(*go, "Fill");
            ui->RankIconImage = Img(*go, "Emblem");
            ui->ExpNeededText = Child(*go, "Needed")->AddComponent<eng::Text>();
            ui->KnightRankText = Child(*go, "Rank")->AddComponent<eng::Text>();
            ui->RankNameText = Child(*go, "Name")->AddComponent<eng::Text>();
            ui->Rank1Symbol = symbol1.get();
            ui->Rank2Symbol = symbol2.get();
        }
        go->SetActive(true);
        return ui;
    }
    // The record is written before the notification, so whoever reacts to it reads the new total.
    void Gain(int points) {
        Record().RankPoint = points;
        data->NotifyDataUpdate();
    }
    std::string Needed(KnightInfoUI* ui) const { return ui->ExpNeededText->text(); }
    float Bar(KnightInfoUI* ui) const { return ui->KnightPointFill->fillAmount(); }
    // No test here closes a window, so the count includes those opened earlier in the same test.
    size_t Messages() const { return messages->ActiveModalWindowStack.size(); }

    std::unique_ptr<eng::Sprite> symbol1 = MakeSprite("Rank 1"), symbol2 = MakeSprite("Rank 2");
};

TEST_F(KnightInfoUITest, ThresholdsAndBarsOnALinearCurve) {
    struct Row {
        int points;
        int rank;
        float bar;
        const char* needed;
    };
    // At 1799 points rank 9 has run since 1600, so the bar is 199 / 200 = 0.995 and one point is
    // missing.
    const Row rows[] = {
        {0, 1, 0.0f, "200"},    {100, 1, 0.5f, "100"},  {199, 1, 0.995f, "1"},  {200, 2, 0.0f, "200"},
        {300, 2, 0.5f, "100"},  {1799, 9, 0.995f, "1"}, {1800, 10, 1.0f, "MAX"}, {2000, 10, 1.0f, "MAX"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.points);
        KnightInfoUI* ui = Place(r.points);
        EXPECT_EQ(ui->ShownRank(), r.rank);
        EXPECT_EQ(ui->ShownPoint(), r.points);
        EXPECT_NEAR(Bar(ui), r.bar, 1e-4f);
        EXPECT_EQ(Needed(ui), r.needed);
        EXPECT_EQ(ui->KnightRankText->text(), std::to_string(r.rank));
        // The panel goes before the next row places its own, so that a single panel follows the
        // record.
        eng::DestroyImmediate(&ui->gameObject());
    }
    EXPECT_EQ(KnightInfoUI::RankThreshold(3), 600);
}

TEST_F(KnightInfoUITest, AFlatStretchShowsAFullBar) {
    // Rank 1 starts at 0 whatever threshold(0) is.
    EXPECT_FLOAT_EQ(KnightInfoUI::BarFraction(0.0f, 1), 0.0f);
    EXPECT_FLOAT_EQ(KnightInfoUI::BarFraction(100.0f, 1), 0.5f);
    // With 5 points in all, ranks 3 and 4 both end at the nearest of 1.5 and 2, that is 2.
    data->KnightPointMaxExp = 5;
    EXPECT_EQ(KnightInfoUI::RankThreshold(3), 2);
    EXPECT_EQ(KnightInfoUI::RankThreshold(4), 2);
    // Rank 4 starts and ends at 2 here. Its width is 0, so the fraction cannot come from a
    // division, and the bar counts as full.
    EXPECT_FLOAT_EQ(KnightInfoUI::BarFraction(2.0f, 4), 1.0f);
}

TEST_F(KnightInfoUITest, AGainAcrossTwoThresholdsJumpsTwoRanksWithOneMessage) {
    KnightInfoUI* ui = Place(100);
    EXPECT_EQ(ui->RankIconImage->sprite().get(), symbol1.get());
    // 500 points lie in rank 3, which runs from 400 to 600: 100 are missing and the bar stands at
    // 100 / 200.
    Gain(500);
    EXPECT_EQ(ui->ShownPoint(), 500);  // at once; the bar follows
    Step(0.5f);                         // the whole 0.2 s fill in one step
    EXPECT_EQ(ui->ShownRank(), 3);
    EXPECT_EQ(ui->KnightRankText->text(), "3");
    EXPECT_EQ(Needed(ui), "100");
    EXPECT_NEAR(Bar(ui), 0.5f, 1e-4f);
    ASSERT_EQ(Messages(), 1u);
    EXPECT_EQ(TopWindow()->TitleText->text(), "Rank Up");
    EXPECT_EQ(TopWindow()->DescText->text(), "Congratulations! You reached Rank 3!\nKeep up the good work!");
}

TEST_F(KnightInfoUITest, ReachingTheMaximumPointsIsAnimatedAndAnnounced) {
    KnightInfoUI* ui = Place(1700);
    EXPECT_EQ(ui->ShownRank(), 9);
    Gain(2000);
    Step(0.5f);
    EXPECT_EQ(ui->ShownRank(), 10);
    EXPECT_EQ(Needed(ui), "MAX");
    EXPECT_FLOAT_EQ(Bar(ui), 1.0f);
    ASSERT_EQ(Messages(), 1u);
    EXPECT_EQ(TopWindow()->DescText->text(), "Congratulations! You reached Rank 10!\nKeep up the good work!");
    // At the top nothing animates any more.
    Gain(1999);
    // 1999 is still above the 1800 at which rank 10 starts; the one message counted below is the
    // window of the first gain.
    Step(0.5f);
    EXPECT_EQ(ui->ShownRank(), 10);
    EXPECT_EQ(Messages(), 1u);
}

TEST_F(KnightInfoUITest, APanelWithoutPartsStillTracksPointsAndRank) {
    KnightInfoUI* ui = Place(100, false);
    Gain(450);
    Step(0.5f);
    EXPECT_EQ(ui->ShownPoint(), 450);
    EXPECT_EQ(ui->ShownRank(), 3);
}

TEST_F(KnightInfoUITest, TheDeveloperKeyGWorksOnlyWithDeveloperKeysOn) {
    Place(0);
    eng::Settings::SetDeveloperKeys(false);
    eng::InputSource::PressKey(eng::KeyCode::G);
    // The key is held for one step and released for the next, so the second press below starts
    // from a released key.
    Step();
    eng::InputSource::ReleaseKey(eng::KeyCode::G);
    Step();
    EXPECT_EQ(Record().RankPoint, 0);
    eng::Settings::SetDeveloperKeys(true);
    eng::InputSource::PressKey(eng::KeyCode::G);
    Step();
    eng::InputSource::ReleaseKey(eng::KeyCode::G);
    Step();
    EXPECT_EQ(Record().RankPoint, 500);
    // At 60 frames a second the 0.2 s fill passes 200 and 400 points in different steps.
    RunFor(1.0f);
    EXPECT_EQ(Messages(), 2u);
}

}  // namespace
}  // namespace game::testing
