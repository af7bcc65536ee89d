/*
 * Tests the tracker with small story tables written in the tests, so each rule can be seen on its
 * own. A report is compared with the objective of the current step; a match raises the progression
 * in the player data, then sends analytics, milestone events, the feedback question and the story
 * events. Most tests make the data manager, place a tracker, load a table and then report ids.
 * Analytics, language and log are shared state, and the tests read the first and last as a trace
 * of what the tracker did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Settings.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/FeedbackHandler.h"
#include "game/story/ObjectiveIds.h"
#include "game/story/StoryTracker.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using eng::LogLevel;
using game::StoryTracker;

// Remembers the steps the tracker asked about.
class FeedbackRecorder : public game::FeedbackHandler {
public:
    // Keeps the steps in the order asked, repeats included, so a test can compare the whole
    // sequence.
    void CheckFeedback(int story) override { asked.push_back(story); }
    std::vector<int> asked;
};

class StoryTrackerTest : public game::testing::SaveFixture {
protected:
    // Analytics events are collected globally, so they are cleared before and after each test;
    // leftovers would show up in AnalyticsLevels().
    StoryTrackerTest() { eng::Analytics::Reset(); }
    ~StoryTrackerTest() override {
        eng::Analytics::Reset();
        eng::Localization::Reset();
    }

    // A tracker whose authored values are set before its creation step runs.
    template <class F>
    StoryTracker* PlacedTracker(F author) {
        eng::GameObject* holder = MakeObject("StoryTracker");
        // A component on an inactive object does not run its creation step until the object is
        // switched on. This leaves room for the author function to set fields such as
        // ReadFromFile, which the tracker reads at creation.
        holder->SetActive(false);
        StoryTracker* t = holder->AddComponent<StoryTracker>();
        author(*t);
        holder->SetActive(true);
        return t;
    }
    // With the data manager made first, as the game makes it.
    StoryTracker* Tracker(std::string_view story) {
        Manager();
        StoryTracker* t = PlacedTracker([](StoryTracker&) {});
        // Not a fatal check, because those can only be used in functions that return void. The
        // same holds for the check in AnalyticsLevels().
        EXPECT_TRUE(t->LoadStoryText(story, "test"));
        return t;
    }
    int& Progression() { return Manager()->ActivePlayerData.StoryProgression; }

    // Every advance sends one event carrying the step just reached, so this list is a history of
    // the advances made by reports.
    static std::vector<int> AnalyticsLevels() {
        std::vector<int> levels;
        for (const auto& e : eng::Analytics::SentEvents()) {
            EXPECT_EQ(e.name, "level_start");
            levels.push_back(e.levelIndex);
        }
        return levels;
    }
};

// Ids are compared as whole strings, so senders and story table must agree on every space and
// capital. Numbers are written without padding, and night only adds a suffix: (2, 1, true) gives
// "Stage 2 1 Night".
TEST_F(StoryTrackerTest, ObjectiveIdsAreSpelledAlike) {
    EXPECT_EQ(game::ObjectiveIds::Tutorial(3), "Tutorial 3");
    EXPECT_EQ(game::ObjectiveIds::Stage(0, 12, false), "Stage 0 12");
    EXPECT_EQ(game::ObjectiveIds::Stage(2, 1, true), "Stage 2 1 Night");
    EXPECT_EQ(game::ObjectiveIds::SeeStoryQuest("SQ01"), "See Story Quest SQ01");
    EXPECT_EQ(game::ObjectiveIds::CollectReward("M7"), "Collect Reward M7");
}

TEST_F(StoryTrackerTest, EachMatchingReportAdvancesOneStep) {
    // Step 3 is left out on purpose of the table, so the progression stops there whatever is
    // reported.
    StoryTracker* t = Tracker(R"({"0": "Tutorial 1", "1": "Prologue", "2": "Prologue",
                                  "4": "Stage 0 1", "5": "Stage 0 1 Night"})");
    struct Report {
        const char* what;
        std::string id;
        int after;  // progression afterwards
    };
    const std::vector<Report> reports = {
        {"a later step's id", "Prologue", 0},
        {"the current step's id", "Tutorial 1", 1},
        {"the same id again is compared with the next step", "Tutorial 1", 1},
        {"step 1", "Prologue", 2},
        {"a repeated id advances once more at its own step", "Prologue", 3},
        {"a gap never advances", "Stage 0 1", 3},
        {"an empty id in a gap", "", 3},
    };
    for (const Report& r : reports) {
        SCOPED_TRACE(r.what);
        t->EvaluateObjective(r.id);
        EXPECT_EQ(Progression(), r.after);
        // The tracker's own copy of the step matches the saved one after every report, including
        // those that did not advance.
        EXPECT_EQ(t->CurrentStory, r.after);
    }
    // No report can pass the gap at step 3, so the test jumps over it by hand.
    Progression() = 4;
    const std::vector<Report> later = {
        {"an empty id", "", 4},
        {"ids compare case by case", "stage 0 1", 4},
        {"day at step 4", "Stage 0 1", 5},
        {"the day id is not the night step's", "Stage 0 1", 5},
        {"night at step 5", "Stage 0 1 Night", 6},
        {"past the table", "Stage 0 1 Night", 6},
    };
    for (const Report& r : later) {
        SCOPED_TRACE(r.what);
        t->EvaluateObjective(r.id);
        EXPECT_EQ(Progression(), r.after);
    }
    // 4 is missing because it was assigned and not reached by a report; ignored reports leave no
    // event either.
    EXPECT_EQ(AnalyticsLevels(), (std::vector<int>{1, 2, 3, 5, 6}));
}

TEST_F(StoryTrackerTest, StoryEventsFollowEveryAdvanceAndOnlyThat) {
    StoryTracker* t = Tracker(R"({"0": "A", "1": "B"})");
    std::vector<std::string> heard;
    t->OnStoryChange.Add([&] { heard.push_back("change " + std::to_string(Progression())); });
    t->OnStoryUpdate.AddListener([&] { heard.push_back("update " + std::to_string(Progression())); });
    // Step 0 expects "A", so this report is ignored and must not add an entry to the list.
    t->EvaluateObjective("B");
    t->EvaluateObjective("A");
    EXPECT_EQ(heard, (std::vector<std::string>{"change 1", "update 1"}));
}

TEST_F(StoryTrackerTest, AReportFromASubscriberIsEvaluatedAtOnceAgainstTheNewStep) {
    StoryTracker* t = Tracker(R"({"0": "A", "1": "B", "2": "C"})");
    std::vector<std::string> heard;
    bool nested = false;
    t->OnStoryChange.Add([&] {
        heard.push_back("first " + std::to_string(Progression()));
        // The flag limits the subscriber to one report of its own; it is called again for the step
        // that this report reaches.
        if (!nested) {
            nested = true;
            t->EvaluateObjective("B");
        }
    });
    t->OnStoryChange.Add([&] { heard.push_back("second " + std::to_string(Progression())); });
    t->OnStoryUpdate.AddListener([&] { heard.push_back("update " + std::to_string(Progression())); });
    t->EvaluateObjective("A");
    EXPECT_EQ(Progression(), 2);
    // "A" moves to step 1 and the first subscriber hears it, then reports "B" before the second
    // has been called. That inner report moves to step 2 and runs its full round, "first 2",
    // "second 2", "update 2". Only then does the outer round go on, with "second 2" and "update
    // 2". The second subscriber therefore never hears step 1, and hears step 2 twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first 2", "second 2", "update 2", "second 2", "update 2"}));
    EXPECT_EQ(AnalyticsLevels(), (std::vector<int>{1, 2}));
}

TEST_F(StoryTrackerTest, StepsEighteenTwentyEightAndFortyNineEachCountTheirOwnEventOnce) {
    // The tracker takes the event ids from the settings, so all three are configured before any
    // step is reached.
    eng::Settings::SetConfig(StoryTracker::kStep18EventKey, "event-story-18");
    eng::Settings::SetConfig(StoryTracker::kStep28EventKey, "event-story-28");
    eng::Settings::SetConfig(StoryTracker::kStep49EventKey, "event-story-49");
    eng::GameServices::SetSignedIn(true);
    std::string story = "{";
    // Builds {"0": "Go", "1": "Go", ... "60": "Go"}, with the comma written before every member
    // but the first. The same id fits each step, and 61 steps outlast the 55 reports below.
    for (int step = 0; step <= 60; ++step) story += (step ? ", \"" : "\"") + std::to_string(step) + "\": \"Go\"";
    story += "}";
    StoryTracker* t = Tracker(story);
    eng::GameObject* prompt = MakeObject("Feedback");
    FeedbackRecorder* feedback = prompt->AddComponent<FeedbackRecorder>();
    t->Feedback = feedback;

    std::vector<int> everyStep;
    for (int n = 1; n <= 55; ++n) {
        t->EvaluateObjective("Go");
        everyStep.push_back(n);
        // Checked after every report, so an event that came early, came twice or came again later
        // would be caught at its step. The event belongs to arriving at a step: the 18th report
        // moves from 17 to 18 and raises the count to 1.
        EXPECT_EQ(eng::GameServices::EventCount("event-story-18"), n >= 18 ? 1 : 0) << "at step " << n;
        EXPECT_EQ(eng::GameServices::EventCount("event-story-28"), n >= 28 ? 1 : 0) << "at step " << n;
        EXPECT_EQ(eng::GameServices::EventCount("event-story-49"), n >= 49 ? 1 : 0) << "at step " << n;
    }
    // Both receive the step just reached, once per advance, and not only at the milestones.
    EXPECT_EQ(AnalyticsLevels(), everyStep);
    EXPECT_EQ(feedback->asked, everyStep);
}

TEST_F(StoryTrackerTest, AMilestoneWithoutAConfiguredEventIdIsReportedAndSkipped) {
    eng::GameServices::SetSignedIn(true);
    StoryTracker* t = Tracker(R"({"17": "Go"})");
    // The milestone is counted on reaching 18, so the table needs only the step before it. A
    // missing event id costs just that count: the progression and the analytics event go through
    // as usual.
    Progression() = 17;
    t->EvaluateObjective("Go");
    EXPECT_EQ(Progression(), 18);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "StoryTracker: no game-service event id in the setting 'StoryEventStep18', so reaching "
                             "story step 18 is not counted."));
    EXPECT_EQ(AnalyticsLevels(), (std::vector<int>{18}));
}

TEST_F(StoryTrackerTest, WithoutADataManagerNothingAdvancesAndThereIsNoChapter) {
    StoryTracker* t = PlacedTracker([](StoryTracker&) {});
    ASSERT_TRUE(t->LoadStoryText(R"({"0": "A"})", "test"));
    // The lists are filled so that the missing name below can only come from the missing data
    // manager. With one, progression 0 would lie in the first chapter and give "Prologue".
    t->ChapterEndList = {5};
    t->ChapterNameList = {"Prologue"};
    t->ChapterNameBahasaList = {"Prolog"};
    bool heard = false;
    t->OnStoryChange.Add([&] { heard = true; });
    t->EvaluateObjective("A");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DataManager null"));
    EXPECT_FALSE(heard);
    EXPECT_EQ(t->GetChapterNumber(), 0);
    EXPECT_EQ(t->GetChapterName(), std::nullopt);
    EXPECT_EQ(game::DataManager::TryGetInstance(), nullptr);  // asking made none
}

TEST_F(StoryTrackerTest, ChapterNumberAndNameByProgressionAndLanguage) {
    StoryTracker* t = Tracker("{}");
    // Each entry is the last step of its chapter, inclusive: 5 still belongs to chapter 0, and 6
    // is the first step of chapter 1. Past the last end, at 31, the number is 0 again but there is
    // no name, so the number alone does not tell the prologue from the end of the story.
    t->ChapterEndList = {5, 12, 30};
    t->ChapterNameList = {"Prologue", "The Forest", "The Keep"};
    t->ChapterNameBahasaList = {"Prolog", "Hutan", "Benteng"};
    struct Case {
        int progression;
        int chapter;
        std::optional<std::string> english;
        std::optional<std::string> indonesian;
    };
    const std::vector<Case> cases = {
        {0, 0, "Prologue", "Prolog"},    {5, 0, "Prologue", "Prolog"}, {6, 1, "The Forest", "Hutan"},
        {12, 1, "The Forest", "Hutan"},  {13, 2, "The Keep", "Benteng"}, {30, 2, "The Keep", "Benteng"},
        {31, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("progression " + std::to_string(c.progression));
        Progression() = c.progression;
        EXPECT_EQ(t->GetChapterNumber(), c.chapter);
        eng::Localization::SetLanguage("English");
        EXPECT_EQ(t->GetChapterName(), c.english);
        eng::Localization::SetLanguage("Indonesian");
        EXPECT_EQ(t->GetChapterName(), c.indonesian);
        // Any other language reads the English names.
        eng::Localization::SetLanguage("Japanese");
        EXPECT_EQ(t->GetChapterName(), c.english);
    }
    // A list shorter than the chapter ends has no name for the later chapters.
    t->ChapterNameBahasaList = {"Prolog"};
    // Progression 6 is chapter 1, and the shortened list has only index 0. The result is no name
    // at all, with no fall back to the English list.
    Progression() = 6;
    eng::Localization::SetLanguage("Indonesian");
    EXPECT_EQ(t->GetChapterName(), std::nullopt);
}

TEST_F(StoryTrackerTest, OnlyMemberNamesThatAreIntegersAreSteps) {
    // A sign is accepted, so "+4" is step 4 and "-1" is step -1. Fractions, words, the empty name
    // and a number too large for an int are passed over without failing the load.
    StoryTracker* t = Tracker(R"({"0": "Tutorial 1", "Title": "not a step", "1.5": "no", "-1": "Before",
                                  "+4": "Plus", "abc": "no", "99999999999": "too big", "": "empty",
                                  "2": 7, "3": {"nested": "kept as text"}})");
    const auto& table = t->StoryTable();
    std::vector<int> steps;
    for (const auto& [k, v] : table) {
        EXPECT_EQ(v.StoryProgression, k);
        steps.push_back(k);
    }
    // The table is walked in ascending order of step, not in the order of the text.
    EXPECT_EQ(steps, (std::vector<int>{-1, 0, 2, 3, 4}));
    EXPECT_EQ(t->GetStoryObjective(0), "Tutorial 1");
    EXPECT_EQ(t->GetStoryObjective(-1), "Before");
    EXPECT_EQ(t->GetStoryObjective(4), "Plus");
    // A value that is not a string is kept as its JSON text: the number 7 becomes "7", and the
    // object below is written without spaces.
    EXPECT_EQ(t->GetStoryObjective(2), "7");
    EXPECT_EQ(t->GetStoryObjective(3), R"({"nested":"kept as text"})");
    // "1.5" was not cut down to 1, so that step stays a gap.
    EXPECT_EQ(t->GetStoryObjective(1), std::nullopt);
}

TEST_F(StoryTrackerTest, ARepeatedStepKeepsItsFirstMemberAndReadingGoesOn) {
    StoryTracker* t = PlacedTracker([](StoryTracker&) {});
    // Repeats are found by number and not by spelling, so "07" collides with "7" just as a second
    // "7" does. The warnings quote the name as it was written, which tells the two apart.
    ASSERT_TRUE(t->LoadStoryText(R"({"0": "A", "7": "First", "07": "Other text", "7": "Same name", "8": "B",
                                    "Version": 9})",
                                 "story/Story"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "StoryTracker: the story file 'story/Story' gives step 7 twice (again as \"07\"); the "
                             "later one is skipped."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "StoryTracker: the story file 'story/Story' gives step 7 twice (again as \"7\"); the "
                             "later one is skipped."));
    // Steps 0, 7 and 8; "Version" is read separately and is not a step.
    EXPECT_EQ(t->StoryTable().size(), 3u);
    EXPECT_EQ(t->GetStoryObjective(7), "First");
    EXPECT_EQ(t->GetStoryObjective(8), "B");
    EXPECT_EQ(t->CurrentVersion, 9);  // read after the repeats
}

TEST_F(StoryTrackerTest, AHigherVersionRaisesTheSavesVersionCodeOnly) {
    struct Case {
        int fileVersion;
        int savedCode;  // afterwards
        bool revised;
    };
    // A new save holds version code 4.
    const std::vector<Case> cases = {{3, 4, false}, {4, 4, false}, {5, 5, true}};
    // Only a file version above the saved code counts as a revision: 5 against 4 raises the code
    // to 5, while 3 and 4 leave it alone. The player's step must stay at 3 in all three cases, so
    // a revised story does not move anyone.
    for (const Case& c : cases) {
        SCOPED_TRACE("file version " + std::to_string(c.fileVersion));
        game::PlayerData& record = Manager()->ActivePlayerData;
        record.StoryVersionCode = 4;
        record.StoryProgression = 3;
        // The log and the tracker's static state outlive a pass, so both are cleared before the
        // next tracker is made.
        log.Clear();
        StoryTracker::ResetForTests();
        StoryTracker* t = PlacedTracker([](StoryTracker&) {});
        ASSERT_TRUE(t->LoadStoryText(R"({"0": "A", "Version": )" + std::to_string(c.fileVersion) + "}", "test"));
        EXPECT_EQ(t->CurrentVersion, c.fileVersion);
        EXPECT_EQ(record.StoryVersionCode, c.savedCode);
        EXPECT_EQ(t->PlayerStoryVersion(), c.savedCode);
        EXPECT_EQ(log.Contains(LogLevel::Info, "Revise"), c.revised);
        EXPECT_EQ(record.StoryProgression, 3);
        // The frame after the destroy call lets the old tracker go before the next pass places
        // another one.
        eng::Destroy(&t->gameObject());
        Step();
    }
}

TEST_F(StoryTrackerTest, AVersionThatIsNotAnIntegerKeepsTheVersion) {
    StoryTracker* t = PlacedTracker([](StoryTracker&) {});
    // The text "5" is not converted to a number. The bad version does not spoil the load: it still
    // returns true and the steps are read.
    ASSERT_TRUE(t->LoadStoryText(R"({"0": "A", "Version": "5"})", "test"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "StoryTracker: \"Version\" in the story file 'test' is not a 32-bit integer; the story "
                             "version stays 0."));
    EXPECT_EQ(t->CurrentVersion, 0);
    EXPECT_EQ(t->GetStoryObjective(0), "A");
}

TEST_F(StoryTrackerTest, TextThatIsNotAJsonObjectLeavesTheTableAsItWas) {
    StoryTracker* t = Tracker(R"({"0": "A"})");
    // A valid array, an object cut off halfway and a bare string: well-formed JSON is not enough,
    // it must be an object. The log is cleared in each pass, or the first error would satisfy the
    // check for the others.
    for (const char* text : {"[\"B\"]", "{\"0\": ", "\"0\""}) {
        SCOPED_TRACE(text);
        log.Clear();
        EXPECT_FALSE(t->LoadStoryText(text, "bad"));
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "StoryTracker: the story file 'bad' is not a JSON object; the story table is left "
                                 "as it was."));
        EXPECT_EQ(t->GetStoryObjective(0), "A");
    }
}

TEST_F(StoryTrackerTest, ReadsTheStoryFileFromItsBundleWhenMade) {
    // Set before the tracker exists, so CurrentStory being 1 below shows that the step is picked
    // up at creation, without any report.
    Manager()->ActivePlayerData.StoryProgression = 1;
    StoryTracker* t = PlacedTracker([](StoryTracker& s) {
        s.ReadFromFile = true;
        s.StoryBundleName = "story";
        s.StoryFileName = "Story Test";
    });
    EXPECT_EQ(t->CurrentStory, 1);
    EXPECT_EQ(t->GetStoryObjective(0), "Tutorial 1");
    EXPECT_EQ(t->GetStoryObjective(2), "Stage 0 1");
    EXPECT_EQ(t->CurrentVersion, 6);
    // A new save holds code 4, so the file's version 6 counts as a revision and is written to the
    // player data.
    EXPECT_EQ(Manager()->ActivePlayerData.StoryVersionCode, 6);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Revise"));
    // The bundle was opened for the file only.
    EXPECT_EQ(game::AssetBundleHandler::Instance()->GetActiveBundle("story"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Asset Bundle story not Loaded"));
}

TEST_F(StoryTrackerTest, AMissingStoryFileIsReported) {
    // The returned tracker is not needed, since the read happens while PlacedTracker switches the
    // object on. The failure shows only as a warning.
    PlacedTracker([](StoryTracker& s) {
        s.ReadFromFile = true;
        s.StoryBundleName = "story";
        s.StoryFileName = "Missing";
    });
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "StoryTracker: the bundle 'story' holds no story file 'Missing'; the story table stays "
                             "empty. Check StoryBundleName and StoryFileName."));
}

TEST_F(StoryTrackerTest, TheDeveloperKeyReportsTheDebugObjectiveEveryFrameItIsHeld) {
    eng::Settings::SetDeveloperKeys(true);
    // Every step accepts "Go", so the progression equals the number of frames in which the key
    // sent a report.
    StoryTracker* t = Tracker(R"({"0": "Go", "1": "Go", "2": "Go", "3": "Go"})");
    Manager();
    eng::InputSource::PressKey(eng::KeyCode::Q);
    Step();
    Step();
    // The key was held for two frames, but DebugObjective was still empty.
    EXPECT_EQ(Progression(), 0);  // nothing to report
    t->DebugObjective = "Go";
    Step();
    Step();
    // Two more frames with the key held give two reports, one per frame and not one per press.
    EXPECT_EQ(Progression(), 2);
    eng::InputSource::ReleaseKey(eng::KeyCode::Q);
    Step();
    // The frame after the release adds nothing, although DebugObjective is still set and step 2
    // would accept it.
    EXPECT_EQ(Progression(), 2);
}

}  // namespace
