/*
 * Tests Localization: the current language and its storage in Prefs, the listeners told of a
 * change, and text lookup with fallback and tokens. SetLanguage stores the name and raises the
 * change, while Load brings a stored name back after a restart. Get looks in the current language,
 * then in English, and at last returns the key itself. Both classes hold state outside the
 * fixture, so Prefs is opened on a file in a temporary folder and both are cleaned up after a
 * test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Prefs.h"
#include "tests/engine/platform/TempDir.h"

namespace {
using eng::Localization;
using eng::Prefs;

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Prefs may still be open on another file, so it is closed before the test's own file is
        // opened.
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(dir / "prefs.json"));
        Localization::Reset();
    }
    void TearDown() override {
        // Listeners added by Listen hold a pointer to this fixture, so they must be dropped before
        // it is destroyed.
        Localization::Reset();
        Prefs::Close();
    }
    int Listen() {
        // Records the names in the order they are raised, so a test can check both how often and
        // in what order changes were told.
        return Localization::AddListener([this](const std::string& name) { heard.push_back(name); });
    }

    test::TempDir dir;
    std::vector<std::string> heard;
};

TEST_F(LocalizationTest, EnglishByDefault) { EXPECT_EQ(Localization::CurrentLanguage(), "English"); }

TEST_F(LocalizationTest, SetLanguageStoresTheNameAndTellsListenersOfChanges) {
    Listen();
    Localization::SetLanguage("Indonesian");
    EXPECT_EQ(Localization::CurrentLanguage(), "Indonesian");
    EXPECT_EQ(Prefs::GetString("eng.language"), "Indonesian");
    Localization::SetLanguage("Indonesian");  // no change, no news
    Localization::SetLanguage("English");
    // Three calls give two entries: setting the language that is already current raises nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"Indonesian", "English"}));
    EXPECT_EQ(Prefs::GetString("eng.language"), "English");
}

TEST_F(LocalizationTest, LanguageSurvivesARestart) {
    Localization::SetLanguage("Indonesian");
    // Imitates a restart: the store is closed, the language state is dropped and the same file is
    // opened again.
    Prefs::Close();
    Localization::Reset();
    ASSERT_TRUE(Prefs::Open(dir / "prefs.json"));
    // Opening Prefs alone does not change the language. It takes the call to Load, which must
    // therefore come after Open.
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    Listen();
    Localization::Load();
    EXPECT_EQ(Localization::CurrentLanguage(), "Indonesian");
    // A language that Load brings in counts as a change, so listeners added before the call are
    // told.
    EXPECT_EQ(heard, std::vector<std::string>{"Indonesian"});
}

TEST_F(LocalizationTest, LoadWithoutAStoredLanguageKeepsTheCurrentOne) {
    Listen();
    Localization::Load();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_TRUE(heard.empty());
}

TEST_F(LocalizationTest, EmptyLanguageNameIsRefused) {
    eng::LogCapture log;
    Localization::SetLanguage("Indonesian");
    // The empty name is turned down with one warning, and both the current and the stored language
    // keep their value.
    Localization::SetLanguage("");
    EXPECT_EQ(Localization::CurrentLanguage(), "Indonesian");
    EXPECT_EQ(Prefs::GetString("eng.language"), "Indonesian");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST_F(LocalizationTest, RemovedListenersAreNotCalledEvenDuringARaise) {
    // Declared before the first listener, which captures it by reference: the real id is filled in
    // only after that listener has been added.
    int second = 0;
    std::vector<std::string> order;
    Localization::AddListener([&](const std::string&) {
        order.push_back("first");
        // Removes a listener that is next in line within the same raise. It must be skipped, and
        // the third one must still be called. On the later raise the id is already gone, and
        // removing it again does no harm.
        Localization::RemoveListener(second);
    });
    second = Localization::AddListener([&](const std::string&) { order.push_back("second"); });
    const int third = Localization::AddListener([&](const std::string&) { order.push_back("third"); });
    EXPECT_GT(second, 0);
    EXPECT_NE(second, third);

    Localization::SetLanguage("Indonesian");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    EXPECT_FALSE(Localization::RemoveListener(second));  // already gone
    EXPECT_TRUE(Localization::RemoveListener(third));
    order.clear();
    Localization::SetLanguage("English");
    EXPECT_EQ(order, std::vector<std::string>{"first"});
}

TEST_F(LocalizationTest, GetFallsBackToEnglishThenToTheKey) {
    Localization::AddTable("English", {{"Play", "Play"}, {"Quit", "Quit"}, {"Blank", "x"}});
    // "Blank" is translated as an empty text. That counts as found, so Get returns "" and does not
    // fall back to the English "x".
    Localization::AddTable("Indonesian", {{"Play", "Main"}, {"Blank", ""}});
    // Adding a table for a language that has one merges the two: "Play" is replaced, while "Blank"
    // from the first stays.
    Localization::AddTable("Indonesian", {{"Play", "Mainkan"}});  // later tables win
    Localization::SetLanguage("Indonesian");
    struct Case {
        const char* key;
        const char* text;
    };
    for (const Case& c : {Case{"Play", "Mainkan"}, Case{"Quit", "Quit"}, Case{"Blank", ""},
                          Case{"Missing Key", "Missing Key"}}) {
        EXPECT_EQ(Localization::Get(c.key), c.text) << c.key;
    }
    // A language without a table can still be set; lookups then go straight to English.
    Localization::SetLanguage("Klingon");  // no table at all
    EXPECT_EQ(Localization::Get("Play"), "Play");
}

TEST_F(LocalizationTest, TokensAreReplacedOnce) {
    Localization::AddTable("English", {{"Reward", "{name} got {count} runes {count}x"}});
    // The value of name itself contains {count}. It must come out unchanged, so replaced text is
    // not scanned again; otherwise it would read "Ann 3".
    const std::map<std::string, std::string> tokens = {{"name", "Ann {count}"}, {"count", "3"}};
    EXPECT_EQ(Localization::Get("Reward", tokens), "Ann {count} got 3 runes 3x");

    struct Case {
        const char* text;
        const char* expected;
    };
    // Unknown, empty and unclosed tokens stay as written. In "{{name}}" the outer braces are plain
    // text and only {name} is replaced, giving "{" + "Ann {count}" + "}".
    const std::vector<Case> cases = {
        {"no tokens", "no tokens"},
        {"{unknown} stays", "{unknown} stays"},
        {"{name", "{name"},
        {"name}", "name}"},
        {"{{name}}", "{Ann {count}}"},
        {"{}", "{}"},
        {"{count}{count}", "33"},
    };
    for (const auto& c : cases) {
        // Each case overwrites "k" in the same table, relying on later entries winning.
        Localization::AddTable("English", {{"k", c.text}});
        EXPECT_EQ(Localization::Get("k", tokens), c.expected) << c.text;
    }
    // A missing key is still shown as itself, tokens and all.
    EXPECT_EQ(Localization::Get("Hi {count}", tokens), "Hi 3");
}

}  // namespace
