/*
 * Checks the display that shows one info line or banner at a time, keeps further messages waiting,
 * and reports quest progress through the same line. The tests ask for messages at chosen moments,
 * let time run to an absolute mark with RunTo and read the text, colour and canvas there. A line
 * closes after 2.1 s and the next step follows 0.2 s later; a banner of 2 s is followed by a fade
 * of 0.5 s. That step either brings up one waiting message or switches the canvas off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stages/GameplayInfoManager.h"
#include "game/story/Quest.h"
#include "game/story/QuestData.h"
#include "game/story/ShortDialogue.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// The moments the tests check lie between the expected changes and not on them, so a change that
// falls one step of 0.05 s early or late does not matter.
constexpr float kDt = 0.05f;
// The four colours differ, so one comparison tells both the kind and the size of a message. They
// are all opaque, so an alpha below 1 can only come from a fade.
const eng::Color kNormal(0.9f, 0.9f, 0.9f, 1.0f);
const eng::Color kSpecial(1.0f, 0.8f, 0.0f, 1.0f);
const eng::Color kBigNormal(1.0f, 1.0f, 1.0f, 1.0f);
const eng::Color kBigSpecial(1.0f, 0.1f, 0.1f, 1.0f);

// The info line and banner as the battle scene authors them, with InfoDuration 2.
class GameplayInfoManagerTest : public SaveFixture {
protected:
    GameplayInfoManagerTest() {
        eng::GameObject* holder = MakeObject("Info");
        // Inactive until the fields below are filled in, so the manager wakes with its panels,
        // texts and colours already set.
        holder->SetActive(false);
        canvas = holder->AddComponent<eng::Canvas>();
        info = holder->AddComponent<GameplayInfoManager>();
        eng::GameObject* line = Child(*holder, "Info Panel");
        panelImage = line->AddComponent<eng::Image>();
        info->InfoPanel = line->GetComponent<eng::RectTransform>();
        info->InfoDescText = Child(*line, "Info Text")->AddComponent<eng::Text>();
        eng::GameObject* banner = Child(*holder, "Big Info Panel");
        banner->AddComponent<eng::RectTransform>();
        banner->SetActive(false);
        info->BigInfoPanel = banner->GetComponent<eng::RectTransform>();
        info->BigInfoDescText = Child(*banner, "Big Info Text")->AddComponent<eng::Text>();
        strip = Child(*holder, "Black Strip");
        strip->SetActive(false);
        info->BlackStripBigInfo = strip;
        info->NormalColor = kNormal;
        info->SpecialColor = kSpecial;
        info->BigNormalColor = kBigNormal;
        info->BigSpecialColor = kBigSpecial;
        holder->SetActive(true);
    }

    eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
        eng::GameObject* g = MakeObject(name);
        g->transform().SetParent(&parent.transform(), false);
        return g;
    }
    // Steps until `at` seconds since the start of the test.
    void RunTo(float at) {
        // Half a step of slack absorbs the rounding in the summed steps. For 0.1 it stops after
        // two steps even if the sum is slightly under 0.1, where a plain comparison would take a
        // third. A time already reached takes no step.
        while (elapsed + kDt * 0.5f < at) {
            Step(kDt);
            elapsed += kDt;
        }
    }
    std::string Line() const { return info->InfoDescText->text(); }
    std::string Banner() const { return info->BigInfoDescText->text(); }

    eng::Canvas* canvas = nullptr;
    GameplayInfoManager* info = nullptr;
    eng::Image* panelImage = nullptr;
    eng::GameObject* strip = nullptr;
    // Counts only the time that RunTo steps through, so a test that calls Step itself would shift
    // its later marks.
    float elapsed = 0.0f;
};

TEST_F(GameplayInfoManagerTest, WaitingLinesKeepTheLatestAmountAndComeUpOnePerHideInTheNormalColour) {
    info->ShowInfo("Slime", 1, 10, true);
    EXPECT_EQ(Line(), "Slime 1 / 10");
    EXPECT_EQ(info->InfoDescText->color(), kSpecial);
    EXPECT_TRUE(canvas->enabled());
    info->ShowInfo("Goblin", 1, 5, true);
    info->ShowInfo("Goblin", 3, 5, true);  // the same line waiting: only its amount changes
    info->ShowInfo("Bat", 2, 0, false);
    // The waiting messages are two lists read side by side: entry 0 is Goblin with 3, entry 1 is
    // Bat with 2. Goblin keeps its place although its amount changed later.
    EXPECT_EQ(info->QueuedDescriptions(), (std::vector<std::string>{"Goblin", "Bat"}));
    EXPECT_EQ(info->QueuedAmounts(), (std::vector<int>{3, 2}));

    RunTo(2.0f);
    EXPECT_EQ(Line(), "Slime 1 / 10");
    RunTo(2.2f);  // hidden at 2.1, the next one comes 0.2 s later
    EXPECT_FALSE(info->IsShowingInfo());
    EXPECT_EQ(Line(), "");
    RunTo(2.4f);
    EXPECT_EQ(Line(), "Goblin 3 / 5");
    // Goblin was asked for in the special colour, but a message that had to wait comes up in the
    // normal one.
    EXPECT_EQ(info->InfoDescText->color(), kNormal);
    EXPECT_EQ(info->QueuedDescriptions(), std::vector<std::string>{"Bat"});
    RunTo(4.7f);  // hidden at 4.4, shown at 4.6; a maximum of 0 shows the amount alone
    EXPECT_EQ(Line(), "Bat 2");
    RunTo(6.8f);
    EXPECT_TRUE(canvas->enabled());
    RunTo(7.0f);  // hidden at 6.7 with nothing waiting: the canvas goes at 6.9
    EXPECT_FALSE(canvas->enabled());
}

TEST_F(GameplayInfoManagerTest, ABannerAskedForDuringABannerFollowsItInTheNormalColourForTheDefaultTime) {
    info->ShowBigInfo("Exploration Start!", false, 0.0f);
    info->ShowBigInfo("!! WARNING !!", true, 4.0f);
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_EQ(Banner(), "Exploration Start!");
    // A waiting banner shares the lists with the lines, and kBannerAmount in place of an amount
    // marks it as a banner.
    EXPECT_EQ(info->QueuedAmounts(), std::vector<int>{GameplayInfoManager::kBannerAmount});

    RunTo(2.25f);  // hidden at 2: the text fades over 0.5 s
    EXPECT_FALSE(strip->activeSelf());
    // At 2.25 the fade from 2.0 to 2.5 is half done, so alpha is near 0.5. One step of 0.05 s
    // changes it by 0.1, hence the tolerance.
    EXPECT_NEAR(info->BigInfoDescText->color().a, 0.5f, 0.11f);
    EXPECT_EQ(Banner(), "Exploration Start!");
    RunTo(2.6f);
    EXPECT_EQ(Banner(), "!! WARNING !!");
    EXPECT_EQ(info->BigInfoDescText->color(), kBigNormal);
    RunTo(4.4f);
    EXPECT_TRUE(info->IsShowingInfo());
    RunTo(4.6f);  // InfoDuration 2 from 2.5, not the 4 s first asked for
    EXPECT_FALSE(info->IsShowingInfo());
    // The second banner hides at 4.5 and fades until 5.0, and with nothing waiting the canvas then
    // goes.
    RunTo(5.1f);
    EXPECT_FALSE(canvas->enabled());
}

TEST_F(GameplayInfoManagerTest, ALineShownWhileTheLastOneHidesIsNotClosedByTheOldFade) {
    info->ShowInfo("First", 1, 0, false);
    RunTo(2.15f);  // hiding since 2.1; its pending call is due at 2.3
    EXPECT_FALSE(info->IsShowingInfo());
    info->ShowInfo("Second", 2, 0, false);
    EXPECT_EQ(Line(), "Second 2");
    // By 2.5 the call left over from the first line is past due. If it still ran, it would close
    // the canvas under the second line, which is meant to stay until 4.25.
    RunTo(2.5f);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(info->IsShowingInfo());
    EXPECT_EQ(Line(), "Second 2");
    EXPECT_FLOAT_EQ(panelImage->color().a, 1.0f);
}

TEST_F(GameplayInfoManagerTest, ABannerShownWhileTheLastOneFadesKeepsItsText) {
    info->ShowBigInfo("Old", false, 1.0f);
    RunTo(1.1f);  // the old text fades from 1.0 to 1.5
    info->ShowBigInfo("New", true, 2.0f);
    // This lies inside the old fade, which would have brought alpha down to about 0.1 if it still
    // ran on the shared text.
    RunTo(1.45f);
    EXPECT_FLOAT_EQ(info->BigInfoDescText->color().a, 1.0f);
    RunTo(1.6f);  // past the old pending call
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(Banner(), "New");
    EXPECT_FLOAT_EQ(info->BigInfoDescText->color().a, 1.0f);
    EXPECT_EQ(info->BigInfoDescText->color(), kBigSpecial);
}

TEST_F(GameplayInfoManagerTest, WaitingMessagesStillComeUpOnePerHideAfterATakeOver) {
    info->ShowInfo("A", 1, 0, false);
    info->ShowInfo("B", 1, 0, false);
    info->ShowInfo("C", 1, 0, false);
    RunTo(2.2f);  // A hides at 2.1; B would come at 2.3
    // D is shown directly, since nothing is on display at 2.2, and it cancels the turn B had at
    // 2.3. B must stay in the list, or it would be lost.
    info->ShowInfo("D", 1, 0, false);
    RunTo(2.4f);
    EXPECT_EQ(Line(), "D 1");
    EXPECT_EQ(info->QueuedDescriptions(), (std::vector<std::string>{"B", "C"}));
    // D's full time counts from 2.2: 2.2 + 2.1 = 4.3 for the hide and 0.2 more for B. C still
    // waits, so the two hides have brought up one message between them.
    RunTo(4.6f);  // D hides at 4.3, B comes at 4.5
    EXPECT_EQ(Line(), "B 1");
    EXPECT_EQ(info->QueuedDescriptions(), std::vector<std::string>{"C"});
}

class QuestReportTest : public GameplayInfoManagerTest {
protected:
    // Sets up a kill quest that needs 10 and a dialogue box for the remarks at its end. The
    // expected lines use Title, not TitleBahasa.
    QuestReportTest() {
        data = std::make_unique<QuestData>();
        data->Title = "Slay Slimes";
        data->TitleBahasa = "Kalahkan Slime";
        quest.Data = data.get();
        quest.Goal.Goal = GoalType::KillMonster;
        quest.Goal.RequireAmount = 10;
        eng::GameObject* holder = MakeObject("Short Dialogue");
        holder->SetActive(false);
        lines = holder->AddComponent<ShortDialogue>();
        eng::GameObject* bubble = Child(*holder, "Bubble");
        lines->ShortDialogueParent = bubble;
        lines->DescriptionWithCharacter = Child(*bubble, "Line")->AddComponent<eng::Text>();
        holder->SetActive(true);
    }
    // Reports `amount` and gives the line time to show and hide again.
    std::string Report(int amount) {
        quest.Goal.CurrentAmount = amount;
        info->QuestReport(quest);
        // The text is read before time runs on because it is gone after the hide. The 2.5 s cover
        // the 2.3 s a line needs, so the next report finds the display free and is not put in the
        // waiting list.
        const std::string shown = Line();
        RunTo(elapsed + 2.5f);
        return shown;
    }

    // The fixture owns the data and the quest only points to it. Being declared first, the data is
    // also destroyed after the quest.
    std::unique_ptr<QuestData> data;
    Quest quest;
    ShortDialogue* lines = nullptr;
};

TEST_F(QuestReportTest, AKillQuestOfTenAtThresholdTwoReportsEverySecondKillAndTheEnd) {
    for (int amount = 1; amount <= 9; ++amount) {
        SCOPED_TRACE(amount);
        const std::string shown = Report(amount);
        if (amount % 2 == 0) {
            EXPECT_EQ(shown, "Slay Slimes " + std::to_string(amount) + " / 10");
            EXPECT_EQ(info->InfoDescText->color(), kNormal);
        } else {
            EXPECT_EQ(shown, "");
        }
    }
    EXPECT_EQ(lines->DescriptionWithCharacter->text(), "");
    // The last report is made by hand because Report would run 2.5 s on before the first remark
    // could be read.
    quest.Goal.CurrentAmount = 10;
    info->QuestReport(quest);
    EXPECT_EQ(Line(), "Slay Slimes 10 / 10");
    EXPECT_EQ(info->InfoDescText->color(), kSpecial);
    EXPECT_EQ(lines->DescriptionWithCharacter->text(), "I guess that's all of them.");
    RunTo(elapsed + lines->AutoAdvanceDuration + 0.2f);
    EXPECT_EQ(lines->DescriptionWithCharacter->text(), "Let's report back to the HQ.");
}

TEST_F(QuestReportTest, AThresholdBelowOneReportsEveryStep) {
    info->QuestInfoThreshold = 0;
    // 3 and 5 are both odd, so at the threshold of two used above neither of them would be
    // reported.
    EXPECT_EQ(Report(3), "Slay Slimes 3 / 10");
    info->QuestInfoThreshold = -4;
    EXPECT_EQ(Report(5), "Slay Slimes 5 / 10");
}

TEST_F(QuestReportTest, AQuestOfTheOtherKindIsNotReported) {
    quest.Goal.Goal = GoalType::Others;
    EXPECT_EQ(Report(2), "");
    // 10 is the required amount, so even reaching the goal brings no line for this kind of quest.
    EXPECT_EQ(Report(10), "");
}

}  // namespace
}  // namespace game::testing
