/*
 * Runs the real executable as a child process and judges it by its exit status and standard
 * output. Knight() spawns it, drains a pipe and waits; the fixture supplies a data directory, so
 * successive runs in one test share a save. The tests cover usage errors, content validation and
 * headless play, where the number of frames decides how far the game gets. The last one edits the
 * save between two runs to reach a different scene.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/core/DataManager.h"
#include "game/core/PlayerData.h"
#include "tests/game/GameFixture.h"

extern char** environ;

namespace {

// The status stays -1 when the pipe or the spawn fails, or when the child is ended by a signal, so
// no such run can pass for a normal exit code.
struct Outcome {
    int status = -1;
    std::string out;
};

// Runs the built executable with these arguments (no shell) and collects its stdout.
Outcome Knight(const std::vector<std::string>& args) {
    Outcome run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe; its copy of the read end is
    // closed, as only the parent reads.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::vector<std::string> all{KNIGHT_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of the vector above, which must not change again before
    // the spawn. The array ends with a null pointer, as argv requires.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the return value, with 0 for success.
    const int rc = posix_spawn(&pid, KNIGHT_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own write end before reading. While it stayed open, read would
    // never report end of file and the loop below would hang.
    close(pipeFds[1]);
    if (rc == 0) {
        char buffer[4096];
        // Output is drained before waiting: a child that filled the pipe would block on its write
        // and never exit.
        ssize_t n = 0;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) run.out.append(buffer, static_cast<size_t>(n));
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    close(pipeFds[0]);
    return run;
}

class KnightCommandLine : public game::testing::GameFixture {
protected:
    // Play uses the source tree's content but the test's own data directory.
    std::vector<std::string> Headless(int frames) {
        return {"--headless", "--frames", std::to_string(frames), "--content", (SourceDir() / "content").string(), "--data-dir",
                dataDir.string()};
    }
};

TEST_F(KnightCommandLine, HelpPrintsTheUsageAndSucceeds) {
    const Outcome r = Knight({"--help"});
    EXPECT_EQ(r.status, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.out.rfind("usage: knight", 0), 0u) << r.out;
}

TEST_F(KnightCommandLine, AnUnknownFlagOrAMissingValueIsAUsageError) {
    // Covers an unknown flag, two flags lacking their value and a frame count that is not a
    // number; the usage status 2 differs from the 1 of failed validation.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--data-dir"}}) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : std::string()));
        EXPECT_EQ(Knight(args).status, 2);
    }
}

TEST_F(KnightCommandLine, ValidateSucceedsOnTheBundledContentAndFailsWithFileAndFieldOnBrokenNames) {
    const Outcome clean = Knight({"--validate", "--content", (SourceDir() / "content").string()});
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_NE(clean.out.find("0 problems in "), std::string::npos) << clean.out;

    const Outcome broken = Knight({"--validate", "--content", (FixturesDir() / "validator").string()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("StreamingAssets/quest/Q1.asset.json: QuestData.Goal.TargetObjectiveId: nothing in "
                              "the game reports the objective \"Pet The Cat\"\n"),
              std::string::npos)
        << broken.out;
}

TEST_F(KnightCommandLine, ANewSaveTapsThroughIntoTheTutorialStage) {
    // At 60 frames a second this is about 6.7 s, well beyond the 1.5 s input delay.
    const Outcome r = Knight(Headless(400));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("tapped the title screen"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("final scene: Scene 03\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("story progression: 0\n"), std::string::npos) << r.out;
}

TEST_F(KnightCommandLine, TooFewFramesForTheInputDelayStayOnTheTitleScreen) {
    const Outcome r = Knight(Headless(60));  // 1 s: the delay is 1.5 s
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("tapped"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("final scene: Title Screen\n"), std::string::npos) << r.out;
}

TEST_F(KnightCommandLine, ALaterSaveTapsThroughToHome) {
    // A single frame is enough to create the save without getting past the title screen.
    ASSERT_EQ(Knight(Headless(1)).status, 0);  // makes the save
    // The test process needs the settings itself, for the save's file name and for decoding and
    // encoding the record.
    eng::Settings::Load(SourceDir() / "content" / "settings.json");
    const std::filesystem::path save = dataDir / eng::Settings::ConfigString("SaveDataFileName");
    std::optional<game::PlayerData> record = game::DataManager::ReadSaveFile(save);
    ASSERT_TRUE(record);
    // Progress above 0 is what should lead to Home instead of the tutorial stage; the second run
    // must also print this number, which proves that it read the edited save.
    record->StoryProgression = 3;
    const auto bytes = game::DataManager::EncodeSave(*record);
    ASSERT_TRUE(bytes);
    eng::Files::SetHidden(save, false);
    ASSERT_TRUE(eng::Files::WriteBytes(save, *bytes));
    eng::Settings::Reset();

    const Outcome r = Knight(Headless(400));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("final scene: Home\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("story progression: 3\n"), std::string::npos) << r.out;
}

}  // namespace
