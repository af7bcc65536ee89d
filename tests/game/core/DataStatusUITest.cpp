/*
 * Checks how a DataStatusUI puts one value of the active player data on a text label: once when it
 * is enabled, then again when the manager announces a data update. The tests write the player data
 * fields directly, so a change reaches the label only after NotifyDataUpdate. For most kinds the
 * text changes at once, while money counts toward its new amount over several frames, which the
 * tests step through and read back as integers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/DataStatusUI.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using game::DataStatusUI;
using Show = game::DataStatusUI::DataToShow;

class DataStatusUITest : public game::testing::SaveFixture {
protected:
    DataStatusUITest() {
        data = Manager();
        AuthorRanks(*data);
        label = MakeObject("Label")->AddComponent<eng::Text>();
    }

    // The holder stays inactive while the fields are set, because the status reads Show and
    // UIObject when it is enabled. Added to an active object, it would be enabled before either
    // had its value.
    DataStatusUI* MakeStatus(Show show, bool withLabel = true) {
        eng::GameObject* holder = MakeObject("Status");
        holder->SetActive(false);
        DataStatusUI* s = holder->AddComponent<DataStatusUI>();
        s->Show = show;
        if (withLabel) s->UIObject = &label->gameObject();
        holder->SetActive(true);
        return s;
    }

    // The label's text after each of the next frames, while it changes.
    std::vector<int> Counted(float seconds) {
        std::vector<int> seen;
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
        // number does not lose one: 0.3 s gives 18 frames.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Step();
            seen.push_back(std::stoi(label->text()));
        }
        return seen;
    }

    game::DataManager* data = nullptr;
    eng::Text* label = nullptr;
};

struct ShowCase {
    Show show;
    int onEnable;
    int afterUpdate;
};

TEST_F(DataStatusUITest, EachKindShowsItsValueWhenEnabledAndOnUpdates) {
    game::PlayerData& r = data->ActivePlayerData;
    const std::vector<ShowCase> cases = {
        {Show::KnightRank, 3, 6},  // 400 points, then 1000
        {Show::RuneAmount, 4, 9},
        {Show::ArmorLevel, 5, 6},
        {Show::ArmorExp, 70, 90},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.show));
        // The case before left the updated values behind, so the starting ones are written again
        // before the new status is enabled.
        r.RankPoint = 400;
        r.RuneAmount = 4;
        r.ArmorLevel = 5;
        r.ArmorExp = 70;
        DataStatusUI* s = MakeStatus(c.show);
        EXPECT_EQ(label->text(), std::to_string(c.onEnable));
        EXPECT_EQ(s->currentAmount(), c.onEnable);

        r.RankPoint = 1000;
        r.RuneAmount = 9;
        r.ArmorLevel = 6;
        r.ArmorExp = 90;
        data->NotifyDataUpdate();
        EXPECT_EQ(label->text(), std::to_string(c.afterUpdate));
        EXPECT_EQ(s->currentAmount(), c.afterUpdate);
        // The cases share one label, so the finished status is switched off before the next one
        // writes there.
        s->gameObject().SetActive(false);
    }
}

TEST_F(DataStatusUITest, TheRankSymbolShowsOnlyWhatItLastStored) {
    label->SetText("unchanged");
    DataStatusUI* s = MakeStatus(Show::RankSymbol);
    // The preset text is replaced, so enabling does write the label. The value written is the
    // stored 0, and 1000 points do not raise it.
    EXPECT_EQ(label->text(), "0");
    data->ActivePlayerData.RankPoint = 1000;
    data->NotifyDataUpdate();
    EXPECT_EQ(label->text(), "0");
    EXPECT_EQ(s->currentAmount(), 0);
}

TEST_F(DataStatusUITest, MoneyCountsFromTheLastAmountToTheNewOne) {
    data->ActivePlayerData.Money = 100;
    DataStatusUI* s = MakeStatus(Show::Money);
    EXPECT_EQ(label->text(), "100");

    data->ActivePlayerData.Money = 150;
    data->NotifyDataUpdate();
    // The amount jumps to 150 with the notification, before a frame has run; only the text takes
    // time.
    EXPECT_EQ(s->currentAmount(), 150);
    // 18 frames outlast the count of 0.25 s, which is 15 frames, so the last text must be the
    // final amount.
    std::vector<int> up = Counted(0.3f);
    EXPECT_EQ(up.back(), 150);
    for (size_t i = 1; i < up.size(); ++i) EXPECT_LE(up[i - 1], up[i]);
    EXPECT_GT(up.front(), 100);
    EXPECT_LT(up.front(), 110);  // one frame of 0.25 s: about 103

    data->ActivePlayerData.Money = 120;
    data->NotifyDataUpdate();
    std::vector<int> down = Counted(0.3f);
    EXPECT_EQ(down.back(), 120);
    EXPECT_LE(down.front(), 150);
    EXPECT_GT(down.front(), 140);
    for (size_t i = 1; i < down.size(); ++i) EXPECT_GE(down[i - 1], down[i]);
}

TEST_F(DataStatusUITest, ANewAmountDuringACountStartsFromTheAmountLastSet) {
    data->ActivePlayerData.Money = 100;
    MakeStatus(Show::Money);
    data->ActivePlayerData.Money = 150;
    data->NotifyDataUpdate();
    // Five of the 15 frames bring the text to about 117. The next count must still start from 150,
    // the amount last set: a start from 117 would break the lower bound of 120 checked below.
    Counted(5.0f / 60.0f);  // part of the way
    data->ActivePlayerData.Money = 120;
    data->NotifyDataUpdate();
    std::vector<int> seen = Counted(0.5f);
    for (int v : seen) {
        EXPECT_GE(v, 120);
        EXPECT_LE(v, 150);
    }
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i - 1], seen[i]);  // the first count was cancelled
    EXPECT_EQ(seen.back(), 120);
}

TEST_F(DataStatusUITest, WithoutALabelOnlyTheAmountFollows) {
    data->ActivePlayerData.Money = 100;
    DataStatusUI* s = MakeStatus(Show::Money, false);
    data->ActivePlayerData.Money = 300;
    data->NotifyDataUpdate();
    RunFor(0.5f);
    EXPECT_EQ(s->currentAmount(), 300);
    EXPECT_EQ(label->text(), "");
}

TEST_F(DataStatusUITest, ADisabledLabelNoLongerFollows) {
    data->ActivePlayerData.ArmorLevel = 2;
    DataStatusUI* s = MakeStatus(Show::ArmorLevel);
    s->SetEnabled(false);
    data->ActivePlayerData.ArmorLevel = 8;
    data->NotifyDataUpdate();
    EXPECT_EQ(label->text(), "2");
    EXPECT_FALSE(data->OnDataUpdate.HasListeners());
}

TEST_F(DataStatusUITest, DisablingAfterTheManagerIsGoneMakesNoNewManager) {
    DataStatusUI* s = MakeStatus(Show::ArmorLevel);
    // The destroyed manager is gone after the next step, so the disabling below has to give up its
    // subscription without a manager to ask.
    eng::Destroy(&data->gameObject());
    Step();
    s->SetEnabled(false);
    EXPECT_EQ(eng::FindObjectOfType<game::DataManager>(), nullptr);
}

}  // namespace
