/*
 * Tests the log capture by writing entries and checking which of them remain unchecked. A query
 * that matches an entry marks it as checked, and the runtime fixture fails a test whose warnings
 * or errors stay unmarked. The first tests use captures alone; the later ones use a fixture whose
 * own failure is the expected result, caught through gtest's failure-testing macros.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

// Keeps only the text, in log order, so that expected entries can be written as plain strings.
std::vector<std::string> Texts(const std::vector<LogEntry>& entries) {
    std::vector<std::string> out;
    for (const LogEntry& e : entries) out.push_back(e.text);
    return out;
}
using Lines = std::vector<std::string>;

// Plain tests: the capture on its own, with no fixture judging the log.
TEST(LogCapture, EveryQueryMarksWhatItMatchesAndInfoNeverCounts) {
    LogCapture log;
    Log::Info("loaded");
    Log::Warning("slot 3 is empty");
    Log::Warning("slot 4 is empty");
    Log::Error("file 'a' is broken");
    Log::Error("file 'b' is broken");
    Log::Warning("a different level");
    EXPECT_EQ(Texts(log.Unchecked()),
              (Lines{"slot 3 is empty", "slot 4 is empty", "file 'a' is broken", "file 'b' is broken",
                     "a different level"}));

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "slot 3 is empty"));
    // Counting marks its matches just as Contains does, so this entry is absent from the next
    // unchecked list.
    EXPECT_EQ(log.Count("file 'a' is broken"), 1);
    EXPECT_TRUE(log.ContainsSubstring("'b' is"));
    // A query at the wrong level matches nothing and marks nothing.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "a different level"));
    EXPECT_EQ(Texts(log.Unchecked()), (Lines{"slot 4 is empty", "a different level"}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "slot 4 is empty"), 1);
    EXPECT_TRUE(log.Expect(LogLevel::Warning, "a different level"));
    EXPECT_TRUE(log.Unchecked().empty());
}

TEST(LogCapture, NestedCapturesShareTheMarksAndClearHandlesEverything) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("seen by both");
        Log::Error("cleared by the inner one");
        EXPECT_TRUE(inner.Contains("seen by both"));
        // The mark made through the inner capture holds for the outer one too, which leaves one
        // unchecked entry.
        EXPECT_EQ(Texts(outer.Unchecked()), (Lines{"cleared by the inner one"}));
        // Clear empties the inner list and marks its entries as handled, but the outer capture
        // keeps both of them.
        inner.Clear();
        EXPECT_TRUE(inner.entries().empty());
    }
    EXPECT_EQ(outer.entries().size(), 2u);
    EXPECT_TRUE(outer.Unchecked().empty());
    Log::Warning("after");
    EXPECT_EQ(Texts(outer.Unchecked()), (Lines{"after"}));
}

TEST(LogCapture, ExpectReportsAMissingEntryWithTheLog) {
    LogCapture log;
    std::vector<std::string> reports;
    // Collects the reports instead of letting a failed Expect fail this test.
    LogCapture::SetFailureReporter([&](const std::string& m) { reports.push_back(m); });
    Log::Warning("there");
    EXPECT_FALSE(log.Expect(LogLevel::Warning, "not there"));
    EXPECT_FALSE(log.ExpectSubstring(LogLevel::Error, "the"));  // right text, wrong level
    EXPECT_TRUE(log.ExpectSubstring(LogLevel::Warning, "her"));
    // Reset before the ASSERT, which may return early: the reporter refers to the local vector and
    // must not outlive it.
    LogCapture::SetFailureReporter(nullptr);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], "expected the warning \"not there\"; the log holds:\n  [warning] there\n");
    EXPECT_EQ(reports[1], "expected a error containing \"the\"; the log holds:\n  [warning] there\n");
}

// Reaches the running fixture through a static pointer, because the statement given to
// EXPECT_NONFATAL_FAILURE may not use members of the current object. Judge runs TearDown early,
// inside that macro, and gtest calls it again after the test body.
class LoudFixture : public eng::testing::RuntimeFixture {
protected:
    static LoudFixture* current;
    LoudFixture() { current = this; }
    static void Judge() { current->TearDown(); }
    static void ExpectAbsent() { current->log.Expect(LogLevel::Warning, "never written"); }
};
LoudFixture* LoudFixture::current = nullptr;

TEST_F(LoudFixture, AnUncheckedWarningFailsTheTestAndIsListed) {
    // The expected text counts one entry: the warning is listed and the information line is left
    // out.
    EXPECT_NONFATAL_FAILURE(
        {
            Log::Warning("Slot 7 was never filled");
            Log::Info("an information line is never judged");
            Judge();
        },
        "1 warning(s)/error(s) logged that the test did not check:\n  [warning] Slot 7 was never filled");
}

TEST_F(LoudFixture, ACheckedWarningPasses) {
    Log::Error("The door 'North' has no key");
    EXPECT_TRUE(log.Expect(LogLevel::Error, "The door 'North' has no key"));
}

TEST_F(LoudFixture, AMissingExpectationFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(ExpectAbsent(),
                            "expected the warning \"never written\"");
}

TEST_F(LoudFixture, ABrokenInvariantIsLoud) {
#ifdef NDEBUG
    // Release: the error is logged and the caller takes its safe way out.
    int slots = 2;
    EXPECT_FALSE(ENG_VERIFY(slots < 2, "slot in range"));
    EXPECT_TRUE(ENG_VERIFY(slots == 2, "slot count"));
    EXPECT_TRUE(log.ExpectSubstring(LogLevel::Error, "Internal error: slot in range (slots < 2 failed at "));
    // The check that held logged nothing, so only the failed one is counted.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
#else
    // A failed check ends the process in this build, so it runs in a child process; the threadsafe
    // style starts the test binary anew for it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)ENG_VERIFY(1 + 1 == 3, "arithmetic"), "");
#endif
}

}  // namespace
