/*
 * Checks how the application layer picks its data folder, starts and stops preferences, settings
 * and language, filters links, and passes quit, focus and pause on to components. These services
 * are reached through static calls, so the fixture closes or resets them after each test to keep
 * one case from leaking into the next. Component callbacks are observed through one shared journal
 * of strings, which a test clears just before the action it measures. Warnings and link messages
 * are read back from the base fixture's log.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/LayerMask.h"
#include "engine/platform/Settings.h"
#include "tests/engine/scene/SceneProbe.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;
using scenetest::Journal;
using scenetest::ScnProbe;

namespace {

class ApplicationTest : public eng::testing::RuntimeFixture {
protected:
    // The journal outlives a single test, so entries left by an earlier one would break the exact
    // comparisons below.
    ApplicationTest() { Journal().clear(); }
    // This body runs before the base fixture's destructor, so preferences are closed and the
    // static state is reset while the base part of the fixture still exists.
    ~ApplicationTest() override {
        Prefs::Close();
        Settings::Reset();
        Localization::Reset();
        Application::Reset();
    }
};

// The environment values are passed in as arguments, so the cases never touch the real process
// environment. An argument wins and is used as it stands, even when relative. Otherwise the second
// value counts only if it is an absolute path, and gets "knight" appended: "/xdg" gives
// "/xdg/knight", while "xdg" falls through to the home folder.
TEST_F(ApplicationTest, TheDataFolderComesFromTheArgumentThenTheEnvironment) {
    struct Case {
        const char* what;
        std::string arg;
        // Null stands for a variable that is not set, which is a separate case from one set to an
        // empty string; both fall back to the home folder.
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"argument wins", "/tmp/given", "/xdg", "/home/p", "/tmp/given"},
        {"relative argument kept", "saves", "/xdg", "/home/p", "saves"},
        {"xdg data home", "", "/xdg", "/home/p", "/xdg/knight"},
        {"relative xdg ignored", "", "xdg", "/home/p", "/home/p/.local/share/knight"},
        {"empty xdg ignored", "", "", "/home/p", "/home/p/.local/share/knight"},
        {"no xdg", "", nullptr, "/home/p", "/home/p/.local/share/knight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Application::ResolveDataPath(c.arg, c.xdg, c.home), std::filesystem::path(c.expected));
    }
    // Without $HOME the account's home folder is used; it is never empty.
    EXPECT_FALSE(Application::ResolveDataPath("", nullptr, nullptr).empty());
}

TEST_F(ApplicationTest, InitWiresPrefsSettingsAndLanguageAndCreatesTheDataFolder) {
    Application::Options o;
    o.contentRoot = ContentDir();
    // Two levels below the fixture's folder, so Init has to make the parent as well as the folder
    // itself.
    o.dataDir = dataDir / "nested" / "data";
    ASSERT_TRUE(Application::Init(o));
    EXPECT_TRUE(std::filesystem::is_directory(o.dataDir));
    EXPECT_EQ(Application::persistentDataPath(), o.dataDir);
    EXPECT_EQ(Application::dataPath(), ContentDir());
    EXPECT_EQ(Application::streamingAssetsPath(), ContentDir() / "StreamingAssets");
    EXPECT_EQ(Prefs::FilePath(), o.dataDir / "prefs.json");
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
    EXPECT_FALSE(Settings::LayersCollide(8, 9));
    // The run on defaults further down gets 0.02, so 0.025 shows that the content's settings file
    // was really applied.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.025f);
    EXPECT_EQ(Settings::ConfigString("feedbackLink"), "https://example.org/survey");

    Prefs::SetInt("runs", 3);
    Localization::SetLanguage("Indonesian");
    // The file is read only after Shutdown, by which point the value set above must have reached
    // the disk.
    Application::Shutdown();
    auto saved = Files::ReadText(o.dataDir / "prefs.json");
    ASSERT_TRUE(saved.has_value());
    auto j = nlohmann::json::parse(*saved);
    EXPECT_EQ(j.at("runs"), 3);

    // The next run finds the stored language.
    Localization::Reset();
    // The language in memory was just reset, so Indonesian can come back only through the stored
    // preferences.
    ASSERT_TRUE(Application::Init(o));
    EXPECT_EQ(Localization::CurrentLanguage(), "Indonesian");
    EXPECT_EQ(Prefs::GetInt("runs"), 3);
}

// A false result from Init is not fatal: the defaults are in place afterwards, including the
// Default layer and a fixed step of 0.02.
TEST_F(ApplicationTest, InitReportsMissingSettingsAndRunsOnDefaults) {
    Application::Options o;
    o.contentRoot = dataDir / "no-content";
    o.dataDir = dataDir;
    EXPECT_FALSE(Application::Init(o));
    EXPECT_TRUE(log.ContainsSubstring("Settings file not found"));
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(ApplicationTest, OpenURLHandsOnOnlyHttpLinks) {
    struct Case {
        std::string url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://example.org/survey?id=7&x=1", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Path", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"mailto:me@example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/;rm -rf ~", false},
        {"-https://example.org", false},
        {"", false},
        {"example.org", false},
    };
    std::vector<std::string> opened;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each link, so the single warning counted below belongs to this link alone.
        log.Clear();
        // A refusal must leave the last opened link as it was, so the value is taken before the
        // call.
        const std::string before = Application::lastOpenedURL();
        EXPECT_EQ(Application::OpenURL(c.url), c.opens);
        if (c.opens) {
            EXPECT_EQ(Application::lastOpenedURL(), c.url);
            EXPECT_TRUE(log.Contains(LogLevel::Info, "Open URL: " + c.url));
        } else {
            EXPECT_EQ(Application::lastOpenedURL(), before);
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_FALSE(log.ContainsSubstring("Open URL: "));
        }
    }
    // A refused link never reaches the opener, and the system opener refuses it too.
    Application::SetUrlOpener([&](const std::string& url) {
        // The lambda refers to the local vector, so this opener must not be called after the test
        // returns.
        opened.push_back(url);
        return true;
    });
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(log.Expect(LogLevel::Warning, "OpenURL refused: 'file:///etc/passwd' is not an http or https link"));
    EXPECT_TRUE(Application::OpenURL("https://example.org/x?a='b'"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/x?a='b'"}));
    EXPECT_FALSE(Application::SystemUrlOpener("file:///etc/passwd"));
    EXPECT_FALSE(Application::SystemUrlOpener("https://example.org/a b"));
}

// The line break comes out as a question mark, which keeps the whole warning on one log line.
TEST_F(ApplicationTest, RefusedLinksAreLoggedWithoutControlCharacters) {
    EXPECT_FALSE(Application::OpenURL("file://x\nInjected line"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "OpenURL refused: 'file://x?Injected line' is not an http or https link"));
}

// Quit only raises a flag; the shutdown happens within the next Step. That frame still runs its
// Update, and then the component hears quit, disable and destroy in that order.
TEST_F(ApplicationTest, QuitEndsTheFrameThenShutsDown) {
    GameObject* g = MakeObject("q");
    g->AddComponent<ScnProbe>()->label = "Q";
    // This frame uses up the component's start-up callbacks, and the journal is cleared after it
    // so they stay out of the expected list.
    Step();
    Journal().clear();
    EXPECT_FALSE(Application::isQuitting());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_FALSE(runtime().hasShutDown());
    Step();
    EXPECT_TRUE(runtime().hasShutDown());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Q.Update", "Q.Quit", "Q.OnDisable", "Q.OnDestroy"}));
}

// Each message reaches both components, A before B, before the next message is sent, so the
// journal lists pairs.
TEST_F(ApplicationTest, FocusAndPauseReachEveryComponent) {
    GameObject* a = MakeObject("a");
    a->AddComponent<ScnProbe>()->label = "A";
    GameObject* b = MakeObject("b");
    auto* pb = b->AddComponent<ScnProbe>();
    pb->label = "B";
    pb->SetEnabled(false);  // disabled components hear it too
    // Cleared after B is disabled, so that creating and disabling the components leaves no
    // entries.
    Journal().clear();
    EXPECT_TRUE(Application::isFocused());
    Application::SendFocus(false);
    EXPECT_FALSE(Application::isFocused());
    Application::SendPause(true);
    Application::SendPause(false);
    Application::SendFocus(true);
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Unfocus", "B.Unfocus", "A.Pause", "B.Pause", "A.Resume",
                                                    "B.Resume", "A.Focus", "B.Focus"}));
}

TEST_F(ApplicationTest, TargetFrameRateKeepsPositiveValues) {
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // Zero is not kept: the getter goes back to -1, the value it gives when no rate was set.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
}

// Guards the other tests: if the fixture pointed elsewhere, they would write to a real data
// folder.
TEST_F(ApplicationTest, TheFixtureNeverUsesThePlayersFolders) {
    EXPECT_EQ(Application::persistentDataPath(), dataDir);
    EXPECT_EQ(Application::dataPath(), ContentDir());
}

}  // namespace
