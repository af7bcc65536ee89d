/*
 * Builds a mission board in memory and takes it through listing, selecting, claiming and closing,
 * comparing what it shows with the player's record. Definitions go into the quest giver's lists
 * and saved amounts into the record; opening the board turns both into rows, and selecting a row
 * fills the detail. A claim pays into that same record, which can raise the rank or advance the
 * story and so rebuild the list before the claim has ended. The selection is an index, so after a
 * rebuild it can name another mission. Definitions and progress have to be in place before the
 * board opens, or a reload has to follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio_ui/ModalWindow.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/progression/ItemDisplayUI.h"
#include "game/stages/StageData.h"
#include "game/stages/StageReference.h"
#include "game/story/DialogueManager.h"
#include "game/story/StoryComponent.h"
#include "game/story/QuestBoard.h"
#include "game/story/QuestDescription.h"
#include "game/story/QuestGiver.h"
#include "game/story/StoryTracker.h"
#include "tests/game/progression/ProgressionFixture.h"
#include "tests/game/story/QuestDefinitions.h"

namespace game::testing {
namespace {

constexpr float kFrame = 0.1f;
// Has to match the logged warning letter for letter.
constexpr const char* kNothingToShow = "Nothing selected to to show rewards";

// Stands in for the dialogue screen: every named dialogue exists; records what opens.
class RecordingDialogueManager : public DialogueEngine::DialogueManager {
public:
    bool HasDialogue(const std::string& dialogueName, bool assignIfExist) override {
        // An empty name is refused, so a caller that has no dialogue to offer takes its other
        // path.
        if (dialogueName.empty()) return false;
        if (assignIfExist) loaded = dialogueName;
        return true;
    }
    // Opens what the last HasDialogue call with assignIfExist set has loaded, so that call has to
    // come first. Repeats are recorded too, which makes a dialogue started twice visible.
    void Interact() override { opened.push_back(loaded); }
    std::string loaded;
    std::vector<std::string> opened;
};

class QuestBoardTest : public ProgressionFixture {
protected:
    QuestBoardTest() {
        // Item 99999, which a claim test uses as a reward, is not added here.
        AddItem(20001, CollectibleType::Rune, "Life Rune");
        AddItem(20002, CollectibleType::Rune, "Knowledge Rune");
        data = PlacedManager([](DataManager& m) { AuthorRanks(m); });
        // A blank record: no money, no quest progress, story step 0.
        data->ActivePlayerData = PlayerData();
        PlaceDatabase();
        PlaceMessages();
        giver = MakeObject("Quest Giver")->AddComponent<QuestGiver>();
    }
    ~QuestBoardTest() override {
        // Language and chosen stage are static state. Without these resets they would carry over
        // into the next test.
        eng::Localization::Reset();
        StageReference::ResetForTests();
    }

    static eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
        auto made = std::make_unique<eng::GameObject>(name);
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. The parent
        // owns the child from then on, so the pointer is good for as long as the parent lives.
        eng::GameObject* raw = made.get();
        eng::Hierarchy::Attach(std::move(made), &parent, nullptr);
        return raw;
    }
    static eng::Text* Label(eng::GameObject& parent, const std::string& name) {
        return Child(parent, name)->AddComponent<eng::Text>();
    }

    void PlaceMessages() {
        windowTemplate = std::make_unique<eng::GameObject>("Modal Window");
        windowTemplate->AddComponent<eng::RectTransform>();
        ModalWindow* window = windowTemplate->AddComponent<ModalWindow>();
        window->TitleText = Label(*windowTemplate, "Title");
        window->DescText = Label(*windowTemplate, "Description");
        window->AmountText = Label(*windowTemplate, "Amount");
        // Pointers to the three members let one loop fill them, since they are separate fields and
        // not an array.
        eng::Ref<eng::Button>* buttons[] = {&window->Button1, &window->Button2, &window->Button3};
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* b = Child(*windowTemplate, "Button " + std::to_string(i + 1));
            *buttons[i] = b->AddComponent<eng::Button>();
            Label(*b, "Label");
        }
        eng::GameObject* root = MakeObject("ModalWindowManager");
        // The manager is added while its object is inactive and switched on only after the canvas
        // and both prefabs are set, so code that runs on activation finds them.
        root->SetActive(false);
        messages = root->AddComponent<ModalWindowManager>();
        messages->WindowCanvas = Child(*root, "Window Canvas")->AddComponent<eng::RectTransform>();
        messages->WindowPrefab = window;
        // One template serves both kinds of window, so the tests read title and text in the same
        // way whichever kind is opened.
        messages->WindowWithIconPrefab = window;
        root->SetActive(true);
    }
    std::string MessageTitle() const {
        if (messages->ActiveModalWindowStack.empty()) return "<none>";
        return messages->ActiveModalWindowStack.back()->TitleText->text();
    }

    // The home screen's board, built inactive; Open() enables it.
    void Build() {
        rowTemplate = std::make_unique<eng::GameObject>("Mission Row");
        rowTemplate->AddComponent<eng::RectTransform>();
        rowTemplate->AddComponent<eng::Button>();
        Label(*rowTemplate, "Label");
        // Has to stay the second child, index 1: Marked finds it by position.
        Child(*rowTemplate, "Completed Mark");
        QuestDescription* desc = rowTemplate->AddComponent<QuestDescription>();
        desc->NotificationIcon = Child(*rowTemplate, "Notification");

        rewardTemplate = std::make_unique<eng::GameObject>("Reward Row");
        rewardTemplate->AddComponent<eng::RectTransform>();
        ItemDisplayUI* display = rewardTemplate->AddComponent<ItemDisplayUI>();
        display->ItemNameText = Label(*rewardTemplate, "Name");
        display->AmountText = Label(*rewardTemplate, "Amount");

        home = MakeObject("Home");
        home->SetActive(false);
        board = home->AddComponent<QuestBoard>();
        eng::GameObject* canvas = Child(*home, "Mission Board Canvas");
        canvas->AddComponent<eng::RectTransform>();
        board->MissionBoardCanvas = canvas->AddComponent<eng::Canvas>();
        eng::GameObject* panel = Child(*canvas, "Background Panel");
        board->BackgroundPanel = panel->AddComponent<eng::RectTransform>();
        // This is the resting place of the panel. The closing test expects it back after the
        // slide.
        panel->transform().SetLocalPosition({10.0f, 20.0f, 0.0f});
        eng::GameObject* storyPanel = Child(*panel, "Story Quest");
        storyPanel->AddComponent<eng::Button>();
        Label(*storyPanel, "Label");
        board->StoryQuestPanel = storyPanel;
        eng::GameObject* lock = Child(*panel, "Story Quest Lock");
        Label(*lock, "Label");
        board->StoryQuestLock = lock;
        board->FreeMissionContent = Child(*panel, "Free Missions")->AddComponent<eng::RectTransform>();
        board->MissionDescriptionPrefab = rowTemplate.get();
        board->QuestTitleText = Label(*panel, "Title");
        board->QuestObjectiveText = Label(*panel, "Objective");
        board->QuestProgressText = Label(*panel, "Progress");
        board->QuestLocationText = Label(*panel, "Location");
        board->ClaimButton = Child(*panel, "Claim")->AddComponent<eng::Button>();
        board->ProceedButton = Child(*panel, "Proceed")->AddComponent<eng::Button>();
        board->RewardContent = Child(*panel, "Rewards")->AddComponent<eng::RectTransform>();
        board->RewardDisplayPrefab = display;
        panel->SetActive(false);
    }
    QuestBoard* Open() {
        // Builds once only. A test that needs further components on the home object calls Build
        // first and adds them before Open activates it.
        if (!board) Build();
        home->SetActive(true);  // clears the detail without a warning
        return board;
    }

    QuestData& Mission(const std::string& id, const std::string& objective, int require, int storyMin = 0) {
        // The giver stores the address and not a copy. A test can therefore go on changing the
        // definition through the returned reference, and definitions made later must not move the
        // earlier ones.
        QuestData& d = defs.Make(id, objective, require);
        d.Title = "Title " + id;
        d.TitleBahasa = "Judul " + id;
        d.StoryMin = storyMin;
        giver->ListOfQuestData.push_back(&d);
        return d;
    }
    QuestData& Story(const std::string& id, const std::string& objective, int require) {
        QuestData& d = defs.Make(id, objective, require);
        d.Title = "Title " + id;
        giver->ListOfStoryQuestData.push_back(&d);
        return d;
    }
    // A saved record at that amount, completed when it reaches the requirement.
    void Saved(const QuestData& d, int amount) {
        PlayerData& r = data->ActivePlayerData;
        // -1 means that there is no record yet. The amount is added to what the record holds:
        // saving 2 and later 1 gives 3.
        if (r.CheckQuestProgress(d.QuestId) == -1) r.AddNewQuestProgress(d.QuestId, d.Goal.RequireAmount);
        r.UpdateQuestProgress(d.QuestId, amount);
    }

    std::vector<std::string> RowLabels() const {
        std::vector<std::string> out;
        for (const auto& row : board->QuestPanelList) {
            // A claimed mission leaves an empty reference in the list until the next rebuild, so
            // such places are skipped.
            if (row) out.push_back(row->GetComponentInChildren<eng::Text>(true)->text());
        }
        return out;
    }
    static bool Marked(const eng::Ref<eng::GameObject>& row) { return row->transform().GetChild(1)->gameObject().activeSelf(); }
    bool ClaimShown() const { return board->ClaimButton->gameObject().activeSelf(); }
    std::string Progress() const { return board->QuestProgressText->text(); }
    PlayerData& Record() { return data->ActivePlayerData; }
    // Goes through the button's click event, so the listener that the board puts on the row is
    // tested as well. The index has to name a row that still exists.
    void Select(int index) { board->QuestPanelList[static_cast<size_t>(index)]->GetComponent<eng::Button>()->onClick.Invoke(); }

    DataManager* data = nullptr;
    QuestGiver* giver = nullptr;
    // Null until Build has run; Open goes by this.
    QuestBoard* board = nullptr;
    eng::GameObject* home = nullptr;
    ModalWindowManager* messages = nullptr;
    QuestDefinitions defs;
    // The templates have no parent that would own them, so the fixture keeps them alive while the
    // board and the message manager use them as prefabs.
    std::unique_ptr<eng::GameObject> windowTemplate;
    std::unique_ptr<eng::GameObject> rowTemplate;
    std::unique_ptr<eng::GameObject> rewardTemplate;
};

TEST_F(QuestBoardTest, ListsCompletedUncollectedMissionsWithTheirMarkOnePerObjectiveId) {
    QuestData& done = Mission("M1", "Kill Slime", 3);
    Saved(done, 3);
    QuestData& collected = Mission("M2", "Kill Goblin", 1);
    Saved(collected, 1);
    Record().ClaimQuestReward("M2");
    Mission("M3", "Open Chest", 2);
    Mission("M3b", "Open Chest", 4, 0);  // same StoryMin: the first one stays
    Mission("M4", "Break Rock", 1, 0);
    Mission("M4b", "Break Rock", 2, 0).StoryMin = -1;  // lower StoryMin: skipped
    Mission("M5", "Tame", 2, 3);  // story not reached
    Open();
    // Three of the seven missions remain: M2 is collected, M3b and M4b lose to an earlier mission
    // with the same objective, and M5 needs story step 3 while the record is at 0.
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Title M1", "Title M3", "Title M4"}));
    EXPECT_TRUE(Marked(board->QuestPanelList[0]));
    EXPECT_FALSE(Marked(board->QuestPanelList[1]));
    EXPECT_EQ(board->ActiveQuestDict.size(), 3u);
    EXPECT_EQ(Record().CheckQuestProgress("M3"), 0);  // a record made on listing
    // -1 means that a mission which is not listed gets no record.
    EXPECT_EQ(Record().CheckQuestProgress("M5"), -1);
}

TEST_F(QuestBoardTest, AHigherStoryMinReplacesInPlace) {
    Mission("M1", "Kill Slime", 3);
    Mission("M2", "Open Chest", 1);
    Mission("M1b", "Kill Slime", 5, 2);
    // Reaching StoryMin exactly is enough. M1b then takes the first place from M1 and is not added
    // behind M2.
    Record().StoryProgression = 2;
    Open();
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Title M1b", "Title M2"}));
}

TEST_F(QuestBoardTest, RowsShowTheirTitleInIndonesian) {
    // Set before the board opens, because the rows get their titles when the list is built.
    eng::Localization::SetLanguage("Indonesian");
    Mission("M1", "Kill Slime", 3);
    Open();
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Judul M1"}));
}

TEST_F(QuestBoardTest, CounterProgressAndClaimButton) {
    QuestData& m = Mission("M1", "Kill Slime", 3);
    Saved(m, 2);
    Open();
    Select(0);
    EXPECT_EQ(board->CurrentSelectedIndex(), 0);
    EXPECT_EQ(board->QuestTitleText->text(), "Title M1");
    EXPECT_EQ(Progress(), "2/3");
    EXPECT_FALSE(ClaimShown());
    // Adds 1 to the saved 2. Selecting the row again reads the record afresh, so the list need not
    // be rebuilt to show 3/3 and the claim button.
    Saved(m, 1);
    Select(0);
    EXPECT_EQ(Progress(), "3/3");
    EXPECT_TRUE(ClaimShown());
}

TEST_F(QuestBoardTest, HighlightingARowUnhighlightsTheStoryEntryAndTheNotificationFollowsCompletion) {
    QuestData& m = Mission("M1", "Kill Slime", 2);
    Mission("M2", "Open Chest", 2);
    Story("SQ1", "Stage 0 1", 1);
    Open();
    const eng::Vector3 big(1.1f, 1.2f, 1.0f);
    // The story entry is the enlarged one when the board opens. From here on one entry at a time
    // is enlarged, and each highlight has to shrink the one before it.
    EXPECT_EQ(board->StoryQuestPanel->transform().localScale(), big);
    eng::GameObject& first = *board->QuestPanelList[0];
    eng::GameObject& second = *board->QuestPanelList[1];
    first.GetComponent<QuestDescription>()->Highlight();
    EXPECT_EQ(first.transform().localScale(), big);
    EXPECT_EQ(board->StoryQuestPanel->transform().localScale(), eng::Vector3::one());
    second.GetComponent<QuestDescription>()->Highlight();
    EXPECT_EQ(first.transform().localScale(), eng::Vector3::one());
    EXPECT_EQ(second.transform().localScale(), big);
    board->ShowStoryQuestDetail();
    EXPECT_EQ(second.transform().localScale(), eng::Vector3::one());

    QuestDescription* desc = first.GetComponent<QuestDescription>();
    board->RefreshFreeQuestStatus();
    EXPECT_FALSE(desc->NotificationIcon->activeSelf());
    Saved(m, 2);
    // The icon is checked after a refresh, because Saved changes the record without telling the
    // board.
    board->RefreshFreeQuestStatus();
    EXPECT_TRUE(desc->NotificationIcon->activeSelf());
}

TEST_F(QuestBoardTest, GoalOthersShowsNoProgress) {
    QuestData& m = Mission("M1", "Talk", 1);
    // The progress text stays empty although the quest has a required amount of 1.
    m.Goal.Goal = GoalType::Others;
    Open();
    Select(0);
    EXPECT_EQ(Progress(), "");
}

TEST_F(QuestBoardTest, InventoryQuestShowsTheFirstShortItem) {
    QuestData& m = Mission("M1", "Gather", 3);
    m.CheckProgressFromInventory = true;
    // Both items are needed three times. Five Knowledge Runes cover the first entry and two Life
    // Runes fall short of the second, so the text is 2/3, taken from the entry that holds the
    // quest back and not from the first in the list.
    m.ItemToCheckList = {{20002, 1, 0, 3}, {20001, 1, 0, 3}};
    const CollectibleItem knowledge{20002, CollectibleType::Rune, 1, 0};
    const CollectibleItem rune{20001, CollectibleType::Rune, 1, 0};
    for (int i = 0; i < 5; ++i) Record().AddItemToInventory(knowledge, knowledge.ItemType);
    for (int i = 0; i < 2; ++i) Record().AddItemToInventory(rune, rune.ItemType);
    Open();
    // The row mark compares each item with the goal's 3 and falls back on the saved amount.
    EXPECT_FALSE(Marked(board->QuestPanelList[0]));
    Select(0);
    EXPECT_EQ(Progress(), "2/3");
    EXPECT_FALSE(ClaimShown());
    Record().AddItemToInventory(rune, rune.ItemType);
    Select(0);
    // The third Life Rune completes the last short entry, which makes the quest claimable.
    EXPECT_EQ(Progress(), "3/3");
    EXPECT_TRUE(ClaimShown());
}

TEST_F(QuestBoardTest, EquipmentQuestOneAffinityPointShortIsNotClaimable) {
    // Two conditions have to hold: each stat reaches its threshold, and the affinities together
    // reach the total. Strength 10 and LifeAff 2 meet the first from the start, but 2 + 3 = 5
    // misses the total of 6.
    QuestData& m = Mission("M1", "Equip", 1);
    m.CheckEquipmentStatus = true;
    m.EquipmentStatusThreshold.Strength = 10;
    m.EquipmentStatusThreshold.LifeAff = 2;
    m.TotalAffinityToComplete = 6;
    // A reference into the record, so the later change to it is seen at the next selection.
    WeaponStatus& worn = Record().EquipmentStatus;
    worn.Strength = 10;
    worn.LifeAff = 2;
    worn.CourageAff = 3;  // 5 in all
    worn.Speed = -1.0f;   // float stats are not compared
    Open();
    Select(0);
    EXPECT_EQ(Progress(), "");
    EXPECT_FALSE(ClaimShown());
    // Brings the total to 2 + 3 + 1 = 6.
    worn.ControlAff = 1;
    Select(0);
    EXPECT_TRUE(ClaimShown());
}

TEST(QuestBoardStatsTest, WeaponAHigherThanBComparesEachIntegerStat) {
    WeaponStatus b;
    b.Strength = 1;
    b.Defense = 1;
    b.MaxHealth = 1;
    b.MaxEnergy = 1;
    b.CriticalRate = 1;
    b.CriticalMultiplier = 1;
    b.StatusChanceMultiplier = 1;
    b.LifeAff = 1;
    b.KnowledgeAff = 1;
    b.CourageAff = 1;
    b.EnduranceAff = 1;
    b.ControlAff = 1;
    b.Speed = 5.0f;
    // Equal stats have to pass, so the comparison means at least as high and not strictly higher.
    // Speed is 0 against 5 and still does not matter, because it is a float.
    WeaponStatus a = b;
    a.Speed = 0.0f;
    EXPECT_TRUE(QuestBoard::WeaponAHigherThanB(a, b));
    // Pointers to members let one loop go through all twelve integer stats. A further integer stat
    // has to be added here to be covered.
    int WeaponStatus::*stats[] = {&WeaponStatus::Strength,     &WeaponStatus::Defense,
                                  &WeaponStatus::MaxHealth,    &WeaponStatus::MaxEnergy,
                                  &WeaponStatus::CriticalRate, &WeaponStatus::CriticalMultiplier,
                                  &WeaponStatus::StatusChanceMultiplier, &WeaponStatus::LifeAff,
                                  &WeaponStatus::KnowledgeAff, &WeaponStatus::CourageAff,
                                  &WeaponStatus::EnduranceAff, &WeaponStatus::ControlAff};
    for (int WeaponStatus::*stat : stats) {
        WeaponStatus low = a;
        // Lowers a single stat from 1 to 0 and leaves the other eleven equal, so a stat that the
        // comparison forgets fails under this loop.
        low.*stat = 0;
        EXPECT_FALSE(QuestBoard::WeaponAHigherThanB(low, b));
    }
    // Five affinities of 1 each; the other stats do not count.
    EXPECT_EQ(QuestBoard::CalculateTotalAffinity(a), 5);
}

TEST_F(QuestBoardTest, ClaimPaysOnceAndEmptiesTheRow) {
    QuestData& m = Mission("M1", "Kill Slime", 3);
    m.MoneyReward = 50;
    m.RankPointReward = 10;
    m.ItemRewardList = {{20001, 2, 0, 2}, {99999, 1, 0, 1}};  // the second is unknown to the catalogue
    Saved(m, 3);
    Mission("M2", "Open Chest", 2);
    Open();
    Select(0);
    ASSERT_TRUE(ClaimShown());
    // One row for the money, one for the rank points and one for each item, the unknown one
    // included.
    EXPECT_EQ(board->RewardRows().size(), 4u);
    board->ClaimReward();
    EXPECT_EQ(Record().Money, 50);
    EXPECT_EQ(Record().RankPoint, 10);
    EXPECT_EQ(Record().GetItemOwn(20001, 2), 2);
    EXPECT_TRUE(Record().CheckClaimStatus("M1"));
    EXPECT_EQ(MessageTitle(), "Mission Completed");
    // Nothing has rebuilt the list, so the claimed row becomes an empty place. M2 keeps index 1,
    // and the selection does not shift to it.
    EXPECT_FALSE(board->QuestPanelList[0]);
    EXPECT_TRUE(board->QuestPanelList[1]);
    EXPECT_TRUE(board->RewardRows().empty());
    EXPECT_FALSE(ClaimShown());

    board->ClaimReward();  // the selection still names the collected mission
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "QuestBoard: 'M1' is not complete or was collected already; nothing is paid. Claim only "
                             "a quest whose claim button shows."));
    EXPECT_EQ(Record().Money, 50);
    EXPECT_EQ(Record().RankPoint, 10);
    EXPECT_EQ(Record().GetItemOwn(20001, 2), 2);

    // At the next rebuild the collected mission is gone from the list.
    board->CheckQuestList();
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Title M2"}));
}

TEST_F(QuestBoardTest, ClaimReportsTheCollectionAndShowsTheMessage) {
    eng::Localization::SetLanguage("Indonesian");
    // The key is the story step and the value the event that completes it. Claiming M1 reports
    // "Collect Reward M1", which matches step 0 and moves the story to 1.
    StoryTracker::Instance()->LoadStoryText(R"({"0": "Collect Reward M1"})", "test");
    QuestData& m = Mission("M1", "Kill Slime", 1);
    Saved(m, 1);
    Mission("M2", "Open Chest", 2);
    Open();
    Select(0);
    board->ClaimReward();
    EXPECT_EQ(Record().StoryProgression, 1);
    EXPECT_EQ(MessageTitle(), "Misi Selesai");
    EXPECT_EQ(messages->ActiveModalWindowStack.back()->DescText->text(),
              "Selamat kamu telah berhasil menyelesaikan misi!");
    // The story change rebuilt the list without the collected mission.
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Judul M2"}));
}

TEST_F(QuestBoardTest, ARankRiseRebuildingTheListDuringTheClaimPaysOnce) {
    QuestData& m = Mission("M1", "Kill Slime", 1);
    m.MoneyReward = 30;
    m.RankPointReward = 200;  // rank 1 -> 2: the board and the giver rebuild mid-claim
    Saved(m, 1);
    Mission("M2", "Open Chest", 2);
    // Not listed at rank 1. Its row after the claim shows that the list was rebuilt for the new
    // rank.
    Mission("M3", "Break Rock", 2).KnightRankRequirement = 2;
    Open();
    ASSERT_EQ(data->GetKnightRank(), 1);
    Select(0);
    // Paying the rank points rebuilds the list while the claim is still running, and index 0 then
    // belongs to M2. The claim must not empty the row that now stands there, nor pay a second
    // time.
    board->ClaimReward();
    EXPECT_EQ(data->GetKnightRank(), 2);
    EXPECT_EQ(Record().Money, 30);
    // The rebuilt list no longer has the claimed mission, and its rows are left whole.
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Title M2", "Title M3"}));
    board->ClaimReward();  // the old selection now names M2, which is not complete
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "QuestBoard: 'M2' is not complete or was collected already; nothing is paid. Claim only "
                             "a quest whose claim button shows."));
    EXPECT_EQ(Record().Money, 30);
}

TEST_F(QuestBoardTest, AnIncompleteQuestIsNotPaid) {
    QuestData& m = Mission("M1", "Kill Slime", 3);
    m.MoneyReward = 30;
    Open();
    Select(0);
    // Called directly although the button is hidden. The check has to sit in the claim itself and
    // cannot be left to the button.
    board->ClaimReward();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "QuestBoard: 'M1' is not complete or was collected already; nothing is paid. Claim only "
                             "a quest whose claim button shows."));
    EXPECT_EQ(Record().Money, 0);
    EXPECT_FALSE(Record().CheckClaimStatus("M1"));
}

TEST_F(QuestBoardTest, RewardsOfAMissionThatIsNotListedWarnAndShowNothing) {
    Mission("M1", "Kill Slime", 3).MoneyReward = 10;
    Open();
    board->ShowQuestDetail(0);
    EXPECT_EQ(board->RewardRows().size(), 1u);
    // Only index 0 is listed. An index past the end clears the title and the reward row of M1, so
    // no details of the earlier mission stay on screen.
    board->ShowQuestDetail(4);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, kNothingToShow));
    EXPECT_TRUE(board->RewardRows().empty());
    EXPECT_EQ(board->QuestTitleText->text(), "");
}

TEST_F(QuestBoardTest, NothingSelectedClaimsNothing) {
    // No quest is defined and nothing is clicked, so the claim has no selection to work on.
    Open();
    board->ClaimReward();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Nothing selected to claim"));
}

TEST_F(QuestBoardTest, CollectingTheStoryQuestBringsInTheNextOne) {
    QuestData& first = Story("SQ1", "Stage 0 1", 1);
    first.MoneyReward = 5;
    Saved(first, 1);
    // SQ2 becomes available only once SQ1 has been collected, so it cannot show before the claim.
    Story("SQ2", "Stage 0 2", 1).QuestIdRequirement = "SQ1";
    Open();
    ASSERT_EQ(board->StoryQuest->Data->QuestId, "SQ1");
    board->ShowStoryQuestDetail();
    ASSERT_TRUE(ClaimShown());
    board->ClaimReward();
    EXPECT_EQ(Record().Money, 5);
    EXPECT_EQ(MessageTitle(), "Mission Completed");
    ASSERT_TRUE(board->StoryQuest);
    EXPECT_EQ(board->StoryQuest->Data->QuestId, "SQ2");
    // The detail stays on the story quest and is filled again, so the player sees SQ2 without
    // selecting anything.
    EXPECT_TRUE(board->ShowingStoryQuest());
    EXPECT_EQ(board->QuestTitleText->text(), "Title SQ2");
}

TEST_F(QuestBoardTest, CollectingTheStoryQuestStartsTheNextStepsDialogueInsteadOfTheMessage) {
    struct Row {
        int rankNeeded;
        bool dialogue;
    };
    auto* dialogues = MakeObject("Dialogue Manager")->AddComponent<RecordingDialogueManager>();
    // The player has rank 1. A step that needs rank 3 keeps its dialogue back and the usual
    // message is shown; a step that needs rank 1 opens the dialogue, and the message is left out.
    for (const Row& r : {Row{3, false}, Row{1, true}}) {
        SCOPED_TRACE(r.rankNeeded);
        Record().StoryProgression = 0;
        StoryTracker::Instance()->LoadStoryText(R"({"0": "Collect Reward SQ1", "1": "Forest Arrival"})", "test");
        dialogues->opened.clear();
        messages->ActiveModalWindowStack.clear();
        giver->ListOfStoryQuestData.clear();
        QuestData& sq = Story("SQ1", "Stage 0 1", 1);
        // The first pass has collected SQ1. Without clearing the list it would count as collected
        // in the second pass and pay nothing.
        Record().QuestProgressList.clear();
        Saved(sq, 1);
        if (!board) {
            Build();
            StoryComponent* story = home->AddComponent<StoryComponent>();
            // Claiming moves the story from 0 to 1, and step 1 is the one with a dialogue. The
            // rank list set below belongs to this list entry by entry.
            story->ActiveStoryProgression = {1};
            board->DialogueStoryComponent = story;
        }
        board->DialogueStoryComponent->RankRequirementEachStory = {r.rankNeeded};
        Open();
        board->ShowStoryQuestDetail();
        board->ClaimReward();
        EXPECT_EQ(Record().StoryProgression, 1);
        if (r.dialogue) {
            EXPECT_EQ(dialogues->opened, (std::vector<std::string>{"Forest Arrival"}));
            EXPECT_TRUE(messages->ActiveModalWindowStack.empty());
        } else {
            EXPECT_TRUE(dialogues->opened.empty());
            EXPECT_EQ(MessageTitle(), "Mission Completed");
        }
        // Open only has an effect on an inactive home object, so the next pass needs it switched
        // off to load its quest again.
        home->SetActive(false);
    }
}

TEST_F(QuestBoardTest, StoryQuestAboveTheKnightRankShowsTheRankLock) {
    Story("SQ1", "Stage 0 1", 1).KnightRankRequirement = 5;
    Open();
    // The entry and its lock take turns: one of them is hidden while the other is shown.
    EXPECT_FALSE(board->StoryQuestPanel->activeSelf());
    EXPECT_TRUE(board->StoryQuestLock->activeSelf());
    EXPECT_EQ(board->StoryQuestLock->GetComponentInChildren<eng::Text>(true)->text(), "Knight Rank 5 Required");
}

TEST_F(QuestBoardTest, StoryLockTexts) {
    // The story is at step 0, so a quest for step 2 waits for the current objective. Once it has
    // been collected there is no story quest left, and the text changes to "Not Available".
    Story("SQ1", "Stage 0 1", 1).StoryMin = 2;
    Open();
    EXPECT_EQ(board->StoryQuestLock->GetComponentInChildren<eng::Text>(true)->text(), "Current Objective Not Finished");
    Record().AddNewQuestProgress("SQ1", 1);
    Record().ClaimQuestReward("SQ1");
    // The record was changed directly, so the board has to be told to look again.
    board->LoadStoryQuest();
    EXPECT_EQ(board->StoryQuestLock->GetComponentInChildren<eng::Text>(true)->text(), "Not Available");
}

TEST_F(QuestBoardTest, OpeningTheBoardReportsSeeingTheStoryQuestEachTime) {
    StoryTracker::Instance()->LoadStoryText(
        R"({"0": "See Story Quest SQ1", "1": "Stage 0 1", "2": "See Story Quest SQ1"})", "test");
    Story("SQ1", "Stage 0 1", 1);
    // Activates the home object without opening the board, which must not count as having seen the
    // quest.
    Open();
    EXPECT_EQ(Record().StoryProgression, 0);  // closed: not reported
    EXPECT_TRUE(board->StoryQuestPanel->activeSelf());
    board->ShowMissionBoard(true);
    EXPECT_EQ(Record().StoryProgression, 1);
    board->ShowMissionBoard(false);
    // Lets the slide out finish, so that the second call opens a closed board.
    RunFor(0.5f, kFrame);
    // Skips step 1, which waits for the stage and not for the board. At step 2 seeing the quest
    // counts again and moves the story to 3.
    Record().StoryProgression = 2;
    board->ShowMissionBoard(true);
    EXPECT_EQ(Record().StoryProgression, 3);
}

TEST_F(QuestBoardTest, ClosingSlidesOutThenDisablesTheCanvas) {
    Open();
    board->ShowMissionBoard(true);
    EXPECT_TRUE(board->IsOpen());
    EXPECT_TRUE(board->MissionBoardCanvas->enabled());
    // Opening puts the panel far to the left at once and then slides it to its resting x of 10,
    // which it has reached after 0.4 s.
    EXPECT_EQ(board->BackgroundPanel->transform().localPosition().x, -2000.0f);
    RunFor(0.4f, kFrame);
    EXPECT_EQ(board->BackgroundPanel->transform().localPosition().x, 10.0f);
    board->ShowMissionBoard(false);
    RunFor(0.3f, kFrame);
    // The canvas has to stay on during the slide, or the panel would vanish at once. After three
    // frames of 0.1 s it is still on, and the fourth turns it off.
    EXPECT_TRUE(board->MissionBoardCanvas->enabled());
    EXPECT_TRUE(board->IsOpen());
    Step(kFrame);
    EXPECT_FALSE(board->MissionBoardCanvas->enabled());
    EXPECT_FALSE(board->IsOpen());
    // The panel is put back at its resting place after closing. Otherwise the next opening could
    // take the place off screen as its target.
    EXPECT_EQ(board->BackgroundPanel->transform().localPosition(), eng::Vector3(10.0f, 20.0f, 0.0f));
}

TEST_F(QuestBoardTest, StoryQuestRewardLabelFollowsTheLanguage) {
    eng::Localization::SetLanguage("Indonesian");
    Story("SQ1", "Stage 0 1", 1).RankPointReward = 20;
    Open();
    board->ShowStoryQuestDetail();
    // The rank points are the only reward, so there is one row. A wrong count ends the test before
    // the row is read.
    ASSERT_EQ(board->RewardRows().size(), 1u);
    EXPECT_EQ(board->RewardRows()[0]->GetComponent<ItemDisplayUI>()->ItemNameText->text(), "Point Pangkat");
}

TEST_F(QuestBoardTest, SpecialStageIsEnteredByNightOnlyForTheNightObjective) {
    StageData stage;
    stage.ZoneId = 0;
    stage.StageId = 3;
    struct Row {
        const char* objective;
        bool night;
    };
    for (const Row& r : {Row{"Stage 0 3 Night", true}, Row{"Stage 0 3", false}}) {
        SCOPED_TRACE(r.objective);
        giver->ListOfStoryQuestData.clear();
        Story("SQ1", r.objective, 1).SpecialStageData = &stage;
        // Starts from the opposite value, so the check below passes only if entering the stage has
        // set it.
        StageReference::Night = !r.night;
        if (!board) Open();
        // On the second pass the board is already open, so the new objective is picked up by this
        // reload.
        board->LoadStoryQuest();
        ASSERT_EQ(board->SpecialStage(), &stage);
        EXPECT_TRUE(board->ProceedButton->gameObject().activeSelf());
        board->ProceedSpecialStage();
        EXPECT_EQ(StageReference::ChoosenStageData.get(), &stage);
        EXPECT_EQ(StageReference::Night, r.night);
    }
    // The second pass asks for a scene while the first one is still loading. That request is
    // ignored, but the stage and the time of day have been set all the same, as the checks in the
    // loop show.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "SceneLoader: a scene is already loading; 'Scene 03' is ignored"));
}

}  // namespace
}  // namespace game::testing
