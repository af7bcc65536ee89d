/*
 * Tests the paging, chapter selection, languages and reopening of AdventureJournal. The journal
 * text is generated as JSON by Entry() and Journal(), one object per story step, and Make() builds
 * the window around it for a given story progression and list of chapter starts. The tests then
 * turn pages and check the step shown, the texts and which page buttons are visible. Steps may be
 * missing from the text, so most cases are about what the search for the next or previous page
 * must skip and where it must stop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/story/AdventureJournal.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// One member of the journal object, keyed by its step number. For step 3 the English title is
// "Step 3" and the Indonesian one "Langkah 3", so a test can tell from the text which step and
// language it got.
std::string Entry(int step) {
    const std::string n = std::to_string(step);
    return "\"" + n + "\": {\"Title\": \"Step " + n + "\", \"Title Bahasa\": \"Langkah " + n + "\", \"Desc\": \"Text " +
           n + "\", \"Desc Bahasa\": \"Teks " + n + "\"}";
}
// Joins the entries with a comma before every one but the first. Steps are given by number, so {3,
// 9} makes a journal of two entries with a gap between them.
std::string Journal(const std::vector<int>& steps) {
    std::string s = "{";
    for (size_t i = 0; i < steps.size(); ++i) s += (i ? ", " : "") + Entry(steps[i]);
    return s + "}";
}

// Keeps the journal and its text together for one test. Make() has to run before the small helpers
// below are used, since they go through the journal pointer.
class AdventureJournalTest : public SaveFixture {
protected:
    // The language is a global setting that one test changes, so it is put back for those that
    // follow.
    ~AdventureJournalTest() override { eng::Localization::Reset(); }

    // The parent takes ownership, and the raw pointer saved before the move is what the caller
    // works with.
    static eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
        auto made = std::make_unique<eng::GameObject>(name);
        eng::GameObject* raw = made.get();
        eng::Hierarchy::Attach(std::move(made), &parent, nullptr);
        return raw;
    }

    // The journal at progression p with chapters starting at the given steps.
    AdventureJournal* Make(int p, const std::string& text, std::vector<int> chapters) {
        Manager()->ActivePlayerData.StoryProgression = p;
        // The journal refers to the text by raw pointer, so the fixture owns the asset for as long
        // as the test runs.
        asset = std::make_unique<eng::TextAsset>("Journal", text);
        window = MakeObject("Journal");
        // The window is off while its parts are wired and goes on at the end, so the journal
        // starts with its text, chapters and buttons all set.
        window->SetActive(false);
        journal = window->AddComponent<AdventureJournal>();
        journal->JournalTextAsset = asset.get();
        journal->ChapterStoryList = chapters;
        eng::GameObject* canvas = Child(*window, "Journal Canvas");
        canvas->AddComponent<eng::RectTransform>();
        journal->JournalBoardCanvas = canvas->AddComponent<eng::Canvas>();
        journal->BackgroundPanel = Child(*canvas, "Background")->AddComponent<eng::Image>();
        journal->JournalPanel = Child(*canvas, "Panel")->AddComponent<eng::RectTransform>();
        journal->TitleText = Child(*canvas, "Title")->AddComponent<eng::Text>();
        journal->DescriptionText = Child(*canvas, "Description")->AddComponent<eng::Text>();
        journal->NextButton = Child(*canvas, "Next")->AddComponent<eng::Button>();
        journal->PrevButton = Child(*canvas, "Prev")->AddComponent<eng::Button>();
        // One button per chapter, in the order of the start list. Names and labels count from 1
        // while the code counts chapters from 0.
        for (size_t k = 0; k < chapters.size(); ++k) {
            eng::GameObject* b = Child(*canvas, "Chapter " + std::to_string(k + 1));
            // 150 is the width of a chapter button that is not highlighted. The reopening test
            // expects 250 for the selected one and this size again once it loses the highlight.
            b->AddComponent<eng::RectTransform>()->SetSizeDelta({150.0f, 108.0f});
            b->AddComponent<eng::Button>();
            Child(*b, "Label")->AddComponent<eng::Text>()->SetText(std::to_string(k + 1));
            journal->ChapterButtonList.push_back(b);
        }
        window->SetActive(true);
        return journal;
    }

    // The page is the story step itself, not a position among the entries, so with steps missing
    // it can jump from 1 to 3.
    int Page() const { return journal->CurrentShowJournalIndex(); }
    bool NextShown() const { return journal->NextButton->gameObject().activeSelf(); }
    bool PrevShown() const { return journal->PrevButton->gameObject().activeSelf(); }
    eng::GameObject& Chapter(size_t k) const { return *journal->ChapterButtonList[k]; }

    std::unique_ptr<eng::TextAsset> asset;
    eng::GameObject* window = nullptr;
    AdventureJournal* journal = nullptr;
};

// Chapter 1 starts at step 3 and is the last, so the story progression of 5 is its end. That
// leaves steps 3 and 4 to page through, and asking for more at either end keeps the page where it
// is.
TEST_F(AdventureJournalTest, LastChapterPagesUpToTheStoryProgression) {
    Make(5, Journal({0, 1, 3, 4, 6}), {0, 3});
    journal->SelectChapter(1);
    EXPECT_EQ(Page(), 3);
    EXPECT_EQ(journal->TitleText->text(), "Step 3");
    EXPECT_TRUE(NextShown());
    EXPECT_FALSE(PrevShown());
    journal->ShowNextJournalInfo();
    EXPECT_EQ(Page(), 4);
    EXPECT_EQ(journal->DescriptionText->text(), "Text 4");
    EXPECT_FALSE(NextShown());  // 6 is beyond the story
    EXPECT_TRUE(PrevShown());
    journal->ShowNextJournalInfo();
    EXPECT_EQ(Page(), 4);
    journal->ShowPrevJournalInfo();
    EXPECT_EQ(Page(), 3);
    journal->ShowPrevJournalInfo();  // never below the chapter's first step
    EXPECT_EQ(Page(), 3);
}

TEST_F(AdventureJournalTest, LastChapterSearchReachesPastAGapLongerThanTheEntryCount) {
    // Two entries: a search bounded by the entry count would try one step and stop.
    Make(10, Journal({3, 9}), {0, 3});
    // From step 3 the next entry is six steps on, at 9, which is still within the progression of
    // 10. The way back has to cross the same gap.
    journal->SelectChapter(1);
    EXPECT_TRUE(NextShown());
    journal->ShowNextJournalInfo();
    EXPECT_EQ(Page(), 9);
    EXPECT_TRUE(PrevShown());
    journal->ShowPrevJournalInfo();
    EXPECT_EQ(Page(), 3);
}

// Chapter 0 runs from step 0 to step 4, as the next chapter opens at 5. Step 2 is missing and is
// passed over in both directions.
TEST_F(AdventureJournalTest, AMissingStepIsSkippedAndTheNextChapterIsNeverReached) {
    Make(10, Journal({0, 1, 3, 5, 6}), {0, 5});
    journal->SelectChapter(0);
    journal->ShowNextJournalInfo();
    EXPECT_EQ(Page(), 1);
    journal->ShowNextJournalInfo();
    EXPECT_EQ(Page(), 3);
    EXPECT_FALSE(NextShown());  // 4 is missing and 5 opens the next chapter
    journal->ShowPrevJournalInfo();
    EXPECT_EQ(Page(), 1);
}

// Chapter 1 starts at step 1 and chapter 2 at step 2, so there is no other step to turn to even
// though the story has gone further.
TEST_F(AdventureJournalTest, AChapterOfOneStepHasNoPageButtons) {
    Make(10, Journal({0, 1, 2}), {0, 1, 2});
    journal->SelectChapter(1);
    EXPECT_EQ(Page(), 1);
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(PrevShown());
}

// A chapter's button shows once the progression has reached its first step. At 4 that holds for
// the start at 0, but not for 5 or 9.
TEST_F(AdventureJournalTest, ChaptersBeyondTheStoryAreHidden) {
    Make(4, Journal({0, 5}), {0, 5, 9});
    EXPECT_TRUE(Chapter(0).activeSelf());
    EXPECT_FALSE(Chapter(1).activeSelf());
    EXPECT_FALSE(Chapter(2).activeSelf());
}

TEST_F(AdventureJournalTest, IndonesianTextsAndMissingEntries) {
    // Set before the journal is built, so that it comes up with the language already chosen.
    eng::Localization::SetLanguage("Indonesian");
    // Cuts the closing brace off a one-entry journal and adds a second entry that has only a
    // "Desc", which Entry() cannot produce.
    Make(3, Journal({0}) .substr(0, Journal({0}).size() - 1) + ", \"1\": {\"Desc\": \"Only text\"}}", {0});
    EXPECT_EQ(journal->GetJournalTitle(0), std::optional<std::string>("Langkah 0"));
    EXPECT_EQ(journal->GetJournalDescription(0), std::optional<std::string>("Teks 0"));
    EXPECT_EQ(journal->GetJournalTitle(1), std::nullopt);  // no "Title"
    EXPECT_EQ(journal->GetJournalTitle(2), std::nullopt);
    // A step of -1 has no entry, so both texts must come out empty instead of keeping an earlier
    // page.
    journal->ShowJournalInfo(-1);
    EXPECT_EQ(journal->TitleText->text(), "");
    EXPECT_EQ(journal->DescriptionText->text(), "");
}

// The first opening selects chapter 0 at its first step. After a move to chapter 1 and one page
// on, to step 6, the window is closed and opened again and must still be there.
TEST_F(AdventureJournalTest, ReopeningShowsTheSameChapterAndPage) {
    Make(10, Journal({0, 1, 2, 5, 6, 7}), {0, 5});
    journal->ShowJournalBoard(true);
    EXPECT_EQ(journal->SelectedChapter(), 0);
    EXPECT_EQ(Page(), 0);
    EXPECT_FALSE(Chapter(0).GetComponent<eng::Button>()->interactable());
    EXPECT_EQ(eng::RectTransform::Of(Chapter(0))->sizeDelta(), eng::Vector2(250.0f, 108.0f));
    EXPECT_EQ(Chapter(0).GetComponentInChildren<eng::Text>()->text(), "Chapter 1");
    journal->SelectChapter(1);
    // Selecting changes the page, and the highlight is passed the button's rectangle in a call of
    // its own. It widens that button, writes "Chapter" before its number and restores the one
    // highlighted before.
    journal->HighlightChapter(eng::RectTransform::Of(Chapter(1)));
    EXPECT_TRUE(Chapter(0).GetComponent<eng::Button>()->interactable());
    EXPECT_EQ(eng::RectTransform::Of(Chapter(0))->sizeDelta(), eng::Vector2(150.0f, 108.0f));
    EXPECT_EQ(Chapter(0).GetComponentInChildren<eng::Text>()->text(), "1");
    journal->ShowNextJournalInfo();
    ASSERT_EQ(Page(), 6);
    journal->ShowJournalBoard(false);
    // Half a second covers the closing animation, after which the canvas is off.
    RunFor(0.5f, 0.1f);
    EXPECT_FALSE(journal->JournalBoardCanvas->enabled());
    journal->ShowJournalBoard(true);
    EXPECT_EQ(journal->SelectedChapter(), 1);
    EXPECT_EQ(Page(), 6);
    EXPECT_EQ(journal->TitleText->text(), "Step 6");
    EXPECT_EQ(Chapter(1).GetComponentInChildren<eng::Text>()->text(), "Chapter 2");
}

// The text is valid JSON but an array, so it has no steps to look up. The journal must warn and
// stay usable: selecting a chapter gives empty texts and no next button.
TEST_F(AdventureJournalTest, ATextThatIsNotAnObjectLeavesTheJournalEmpty) {
    Make(3, "[1, 2]", {0});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "AdventureJournal: the journal 'Journal' is not a JSON object; the journal stays empty. "
                             "Check the journal text asset."));
    journal->SelectChapter(0);
    EXPECT_EQ(journal->TitleText->text(), "");
    EXPECT_FALSE(NextShown());
}

}  // namespace
}  // namespace game::testing
