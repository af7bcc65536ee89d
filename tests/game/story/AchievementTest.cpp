/*
 * Checks how achievements are listed, displayed and claimed, and how AchievementManager counts
 * progress. Most tests define tiers with Tier(), store progress with Saved(), then call Open(),
 * which builds a small board in code and switches it on. The rows that result are read through
 * Row() and Shown(), and a claim goes through the row's click event into the player record. The
 * last test leaves the board out and feeds quests straight to the manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/IconLoader.h"
#include "game/story/AchievementBoard.h"
#include "game/story/AchievementDisplayUI.h"
#include "game/story/AchievementManager.h"
#include "game/story/AchievementObject.h"
#include "game/story/QuestGiver.h"
#include "tests/game/progression/ProgressionFixture.h"
#include "tests/game/story/QuestDefinitions.h"

namespace game::testing {
namespace {

// Holds what the board needs around it: two catalogue items, a player record, the reward icons and
// a quest giver whose achievement list starts out as the tests fill it.
class AchievementTest : public ProgressionFixture {
protected:
    // The icon loader's object is switched off while its list is filled, so it becomes active with
    // both icons already in place.
    AchievementTest() {
        AddItem(20001, CollectibleType::Rune, "Life Rune");
        AddItem(10006, CollectibleType::Consumable, "Phoenix Feather");
        data = PlacedManager([](DataManager& m) { AuthorRanks(m); });
        data->ActivePlayerData = PlayerData();
        PlaceDatabase();
        eng::GameObject* loader = MakeObject("Icon Loader");
        loader->SetActive(false);
        loader->AddComponent<IconLoader>()->SceneGeneralIconList = {gold.get(), points.get()};
        loader->SetActive(true);
        giver = MakeObject("Quest Giver")->AddComponent<QuestGiver>();
    }

    // The raw pointer is taken before the move, since ownership then passes to the parent and the
    // unique_ptr is empty.
    static eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
        auto made = std::make_unique<eng::GameObject>(name);
        eng::GameObject* raw = made.get();
        eng::Hierarchy::Attach(std::move(made), &parent, nullptr);
        return raw;
    }

    // Puts together a row template and the board that uses it as its prefab. The template is never
    // attached to the scene, so the fixture keeps it alive through rowTemplate. The board's object
    // stays inactive at the end, and Open() switches it on.
    void Build() {
        rowTemplate = std::make_unique<eng::GameObject>("Achievement Row");
        rowTemplate->AddComponent<eng::RectTransform>();
        AchievementDisplayUI* row = rowTemplate->AddComponent<AchievementDisplayUI>();
        row->AchievementTitleText = Child(*rowTemplate, "Title")->AddComponent<eng::Text>();
        row->RewardItemHolder = Child(*rowTemplate, "Holder")->AddComponent<eng::Image>();
        row->RewardItemIcon = Child(*rowTemplate, "Icon")->AddComponent<eng::Image>();
        row->ProgressText = Child(*rowTemplate, "Progress")->AddComponent<eng::Text>();
        row->RewardAmountText = Child(*rowTemplate, "Amount")->AddComponent<eng::Text>();
        row->ClaimButton = Child(*rowTemplate, "Claim")->AddComponent<eng::Button>();
        // The call is stored by method name, the way a button wired in a scene would hold it.
        // Claim() depends on it, as it only invokes the click event of the listed row.
        row->ClaimButton->onClick.persistentCalls.push_back({row, "", "ClaimReward", {}, false});

        home = MakeObject("Achievements");
        home->SetActive(false);
        board = home->AddComponent<AchievementBoard>();
        eng::GameObject* canvas = Child(*home, "Achievement Canvas");
        canvas->AddComponent<eng::RectTransform>();
        board->AchievementBoardCanvas = canvas->AddComponent<eng::Canvas>();
        board->BackgroundPanel = Child(*canvas, "Background")->AddComponent<eng::Image>();
        board->AchievementPanel = Child(*canvas, "Panel")->AddComponent<eng::RectTransform>();
        board->AchievementContent = Child(*canvas, "Content")->AddComponent<eng::RectTransform>();
        board->AchievementDescriptionPrefab = row;
        board->AchievementNotifDot = Child(*home, "Dot");
    }
    // Builds the board on the first call. Tiers and saved progress have to be in place before
    // this, because the tests expect the rows to be there as soon as the object is active.
    AchievementBoard* Open() {
        if (!board) Build();
        home->SetActive(true);
        return board;
    }

    // Tiers of one objective share the same objective text, which is what groups them. The giver
    // keeps a pointer to the definition, so it must stay in place in defs. The reference is
    // returned so that a test can add rewards or requirements before Open().
    QuestData& Tier(const std::string& id, const std::string& objective, int require) {
        QuestData& d = defs.Make(id, objective, require);
        d.Title = "Title " + id;
        giver->ListOfAchievementData.push_back(&d);
        return d;
    }
    // CheckQuestProgress gives -1 when the player has no record of the quest, so one is created
    // with its required amount before the progress is written.
    void Saved(const QuestData& d, int amount) {
        PlayerData& r = data->ActivePlayerData;
        if (r.CheckQuestProgress(d.QuestId) == -1) r.AddNewQuestProgress(d.QuestId, d.Goal.RequireAmount);
        r.UpdateQuestProgress(d.QuestId, amount);
    }
    // The index is the place in the displayed list, not the order of the Tier() calls. at() throws
    // when no such row exists.
    AchievementDisplayUI* Row(size_t i) { return board->AchievementPanelList.at(i)->GetComponent<AchievementDisplayUI>(); }
    // Quest ids of the rows from top to bottom, which lets a test compare contents and order at
    // once.
    std::vector<std::string> Shown() {
        std::vector<std::string> ids;
        for (size_t i = 0; i < board->AchievementPanelList.size(); ++i) ids.push_back(Row(i)->QuestId());
        return ids;
    }
    void Claim(size_t i) { Row(i)->ClaimButton->onClick.Invoke(); }
    PlayerData& Record() { return data->ActivePlayerData; }
    bool Dot() const { return board->AchievementNotifDot->activeSelf(); }

    // The raw pointers refer to objects that live in the scene. The board and its home stay null
    // until Build() has run, so Row(), Shown() and Dot() need Open() first.
    DataManager* data = nullptr;
    QuestGiver* giver = nullptr;
    AchievementBoard* board = nullptr;
    eng::GameObject* home = nullptr;
    QuestDefinitions defs;
    std::unique_ptr<eng::GameObject> rowTemplate;
    // The sprites are made by member initializers, which run before the constructor body, so gold
    // and points are ready when the icon loader's list is filled.
    std::unique_ptr<eng::Sprite> gold = MakeSprite("Icon - Gold");
    std::unique_ptr<eng::Sprite> points = MakeSprite("Icon - Knight Point");
};

// A1 stands at 2 of 2 and can be claimed, which lights the dot. A2 has the same objective and
// waits behind it unseen, although it already holds 4 of 5. B1 has another objective and no saved
// progress, so it shows "0/3".
TEST_F(AchievementTest, TiersOfOneObjectiveShowOneAtATimeUntilClaimed) {
    QuestData& first = Tier("A1", "Kill Slime", 2);
    first.MoneyReward = 10;
    QuestData& second = Tier("A2", "Kill Slime", 5);
    second.MoneyReward = 20;
    Tier("B1", "Open Chest", 3);
    Saved(first, 2);
    Saved(second, 4);
    Open();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A1", "B1"}));
    EXPECT_TRUE(Dot());
    EXPECT_TRUE(Row(0)->ClaimButton->gameObject().activeSelf());
    EXPECT_FALSE(Row(0)->ProgressText->gameObject().activeSelf());
    EXPECT_EQ(Row(1)->ProgressText->text(), "0/3");

    Claim(0);
    EXPECT_EQ(Record().Money, 10);
    EXPECT_TRUE(Record().CheckClaimStatus("A1"));
    // The next tier takes the first one's place, with its own saved progress.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A2", "B1"}));
    EXPECT_EQ(Row(0)->ProgressText->text(), "4/5");
    EXPECT_FALSE(Row(0)->ClaimButton->gameObject().activeSelf());
    // A2 at 4 of 5 and B1 at 0 of 3 leave nothing to claim, so the dot goes out.
    EXPECT_FALSE(Dot());
}

// With no further tier to take its place, the claimed one keeps its row, and the claim button
// gives way to the progress text.
TEST_F(AchievementTest, AClaimedLastTierStaysListedAsClear) {
    QuestData& only = Tier("A1", "Kill Slime", 1);
    Saved(only, 1);
    Open();
    Claim(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(Row(0)->ProgressText->text(), "Clear");
    EXPECT_TRUE(Row(0)->ProgressText->gameObject().activeSelf());
}

// A row has room for one reward. A1 offers 40 gold and 15 points and shows the gold, while A2
// offers points alone and shows 7. What is displayed does not limit what is paid: claiming A1
// gives both amounts.
TEST_F(AchievementTest, GoldIsShownBeforeKnightPointsAndTheClaimPaysBoth) {
    QuestData& a = Tier("A1", "Kill Slime", 1);
    a.MoneyReward = 40;
    a.RankPointReward = 15;
    Saved(a, 1);
    Tier("A2", "Open Chest", 1).RankPointReward = 7;
    Open();
    EXPECT_EQ(Row(0)->RewardItemIcon->sprite().get(), gold.get());
    EXPECT_EQ(Row(0)->RewardAmountText->text(), "40");
    EXPECT_EQ(Row(1)->RewardItemIcon->sprite().get(), points.get());
    EXPECT_EQ(Row(1)->RewardAmountText->text(), "7");
    Claim(0);
    EXPECT_EQ(Record().Money, 40);
    EXPECT_EQ(Record().RankPoint, 15);
}

// The first number of a reward is the item id, the second its level and the last its amount. None
// of the tiers has saved progress, as only the display matters here.
TEST_F(AchievementTest, ItemRewardsShowTheirFrameAndNoAmountForOne) {
    Tier("A1", "Kill Slime", 1).ItemRewardList = {{20001, 3, 0, 1}};  // rune level 3: tier 2
    Tier("A2", "Open Chest", 1).ItemRewardList = {{10006, 1, 0, 2}};  // a consumable: common
    Tier("A3", "Break Rock", 1).ItemRewardList = {{99999, 1, 0, 4}};  // unknown: common
    Open();
    // The sample catalogue's icons live in a bundle this screen has not loaded.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Asset Bundle icon_item not Loaded"), 2);
    // An amount of 1 is left blank, whereas the 2 of the next row is written out.
    EXPECT_EQ(Row(0)->RewardAmountText->text(), "");
    EXPECT_EQ(Row(0)->RewardItemHolder->sprite().get(), uncommon.get());
    EXPECT_EQ(Row(1)->RewardAmountText->text(), "2");
    EXPECT_EQ(Row(1)->RewardItemHolder->sprite().get(), common.get());
    EXPECT_EQ(Row(2)->RewardItemHolder->sprite().get(), common.get());
}

TEST_F(AchievementTest, AnUnknownRewardItemIsSkippedAndTheKnownOnesPaid) {
    QuestData& a = Tier("A1", "Kill Slime", 1);
    // The unknown item comes first, so the payment has to carry on past it to reach the rune. The
    // tier still counts as claimed.
    a.ItemRewardList = {{99999, 1, 0, 2}, {20001, 1, 0, 1}};
    Saved(a, 1);
    Open();
    Claim(0);
    EXPECT_EQ(Record().GetItemOwn(20001, 1), 1);
    EXPECT_EQ(Record().GetItemOwn(99999, 1), 0);
    EXPECT_TRUE(Record().CheckClaimStatus("A1"));
}

TEST_F(AchievementTest, AClaimTestsTheCollectedFlagFirst) {
    QuestData& a = Tier("A1", "Kill Slime", 1);
    a.MoneyReward = 25;
    Saved(a, 1);
    Open();
    // The pointer is kept from before the claim, and no frame runs between the two presses. The
    // second one therefore meets a quest whose reward is already marked as collected, and the
    // money stays at 25.
    AchievementDisplayUI* stale = Row(0);
    Claim(0);
    stale->ClaimReward();  // the same row pressed again before it was rebuilt
    EXPECT_TRUE(log.ContainsSubstring("the reward of 'A1'"));
    EXPECT_TRUE(log.ContainsSubstring("was collected already; nothing is paid."));
    EXPECT_EQ(Record().Money, 25);
}

// Each of the first three tiers fails on one condition against a fresh player: a required quest, a
// knight rank, a story step. Only A4 gets a progress record, starting at 0, and the others still
// answer -1.
TEST_F(AchievementTest, IneligibleTiersAreNotListedAndGetNoRecord) {
    Tier("A1", "Kill Slime", 1).QuestIdRequirement = "M1";
    Tier("A2", "Open Chest", 1).KnightRankRequirement = 3;
    Tier("A3", "Break Rock", 1).StoryMin = 4;
    Tier("A4", "Tame", 1);
    Open();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A4"}));
    for (const char* id : {"A1", "A2", "A3"}) EXPECT_EQ(Record().CheckQuestProgress(id), -1) << id;
    EXPECT_EQ(Record().CheckQuestProgress("A4"), 0);
    EXPECT_FALSE(Dot());
}

// Opening grows the panel from a height scale of 0 to 1 within 0.4 s. On closing, the canvas is
// still enabled after 0.3 s and goes off on the next frame of 0.1 s. The background is hidden by
// then, but its alpha is back at 1, ready for the next opening.
TEST_F(AchievementTest, OpeningAndClosingTheWindow) {
    Open();
    board->ShowAchievementBoard(true);
    EXPECT_TRUE(board->AchievementBoardCanvas->enabled());
    EXPECT_EQ(board->AchievementPanel->transform().localScale().y, 0.0f);
    RunFor(0.4f, 0.1f);
    EXPECT_EQ(board->BackgroundPanel->color().a, 1.0f);
    EXPECT_EQ(board->AchievementPanel->transform().localScale().y, 1.0f);
    board->ShowAchievementBoard(false);
    RunFor(0.3f, 0.1f);
    EXPECT_TRUE(board->AchievementBoardCanvas->enabled());
    Step(0.1f);
    EXPECT_FALSE(board->AchievementBoardCanvas->enabled());
    EXPECT_FALSE(board->BackgroundPanel->gameObject().activeSelf());
    EXPECT_EQ(board->BackgroundPanel->color().a, 1.0f);
}

TEST_F(AchievementTest, ManagerAcceptsOncePerQuestAndCountsOpenTiers) {
    AchievementManager* manager = AchievementManager::Instance();
    // Makes an accepted quest on the "Kill Slime" objective. The definition comes from the
    // fixture's defs, as the quest holds only a pointer to it.
    auto make = [this](const std::string& id, int require) {
        auto q = std::make_shared<Quest>();
        q->Data = &defs.Make(id, "Kill Slime", require);
        q->OnQuestAccepted();
        return q;
    };
    auto low = make("A1", 1);
    auto high = make("A2", 3);
    manager->AcceptAchievement(low);
    manager->AcceptAchievement(high);
    manager->AcceptAchievement(make("A1", 9));  // the same quest id again
    ASSERT_EQ(manager->AchievementList.size(), 2u);
    ASSERT_EQ(manager->AchievementDict().at("Kill Slime").size(), 2u);
    std::vector<std::string> raised;
    manager->OnAchievementUpdate.Add([&raised](Quest& q) { raised.push_back(q.Data->QuestId); });

    // An update reaches every open tier of the objective: low is done at 1 of 1 and high moves to
    // 1 of 3. The next update of 2 brings high to 3 of 3.
    manager->UpdateAchievement("Kill Slime", 1);
    EXPECT_EQ(low->Status, QuestStatus::Completed);
    EXPECT_EQ(high->Goal.CurrentAmount, 1);
    manager->UpdateAchievement("Kill Slime", 2);
    EXPECT_EQ(low->Goal.CurrentAmount, 1);  // completed tiers count no further
    EXPECT_EQ(high->Status, QuestStatus::Completed);
    manager->UpdateAchievement("Kill Slime", 1);  // none open: not raised
    manager->UpdateAchievement("Unknown", 1);
    // Each id appears once even though A2 advanced twice, so its step to 1 of 3 left no entry.
    EXPECT_EQ(raised, (std::vector<std::string>{"A1", "A2"}));

    eng::GameObject* g = MakeObject("Submitter");
    AchievementObject* submitter = g->AddComponent<AchievementObject>();
    auto other = make("B1", 2);
    // The objective is changed on the quest's goal before the manager accepts it, because the
    // manager files quests under their objective at that point. Submitting 2 then meets the
    // required 2 in one go.
    other->Goal.TargetObjectiveId = "Open Chest";
    manager->AcceptAchievement(other);
    submitter->ObjectiveId = "Open Chest";
    submitter->Amount = 2;
    submitter->SubmitQuestObject();
    EXPECT_EQ(other->Status, QuestStatus::Completed);
}

}  // namespace
}  // namespace game::testing
