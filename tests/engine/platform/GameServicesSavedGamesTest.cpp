/*
 * Tests sign-in and saved games of GameServices, whose answers arrive through callbacks on a later
 * frame. Tests make a request, check that nothing has come back yet where that matters, then call
 * Step to run a frame and deliver the answer. OpenNow and ReadNow wrap that pattern, while PutCopy
 * writes files straight into the saved games folder to imitate copies from other devices. A game
 * has to be opened before it can be read or committed, and conflicting copies are settled during
 * that opening.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Settings.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

using Status = GameServices::Status;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

class GameServicesSavedGamesTest : public eng::testing::RuntimeFixture {
protected:
    // The base fixture is already built here, so Step can run a frame. The frame runs after both
    // resets, so the test body starts from cleared settings and services.
    GameServicesSavedGamesTest() {
        Settings::Reset();
        GameServices::Reset();
        Step();
    }
    // Runs before the base destructor, so services and settings are reset while the fixture's
    // runtime still exists.
    ~GameServicesSavedGamesTest() override {
        GameServices::Reset();
        Settings::Reset();
    }

    // A copy of a game as another device would have left it.
    void PutCopy(const std::string& file, const std::string& bytes, double playTime) {
        // Writes a pair: the bytes in .save, and the play time and description in .meta. A name
        // such as "SaveData~1" makes a conflicting copy of "SaveData". A failed ASSERT here only
        // leaves this helper; the calling test goes on.
        const auto folder = GameServices::SavedGamesFolder();
        ASSERT_TRUE(Files::CreateDirectories(folder));
        ASSERT_TRUE(Files::WriteText(folder / (file + ".save"), bytes));
        ASSERT_TRUE(Files::WriteText(folder / (file + ".meta"),
                                     "{\"playTime\": " + std::to_string(playTime) + ", \"description\": \"" + file +
                                         "\"}"));
    }

    // The callback writes to locals by reference, so the frame has to run before this returns. If
    // no answer comes, status stays empty and the comparison fails, and the caller gets a default
    // game instead of a crash.
    GameServices::SavedGame OpenNow(const std::string& name, Status expected = Status::Success) {
        std::optional<GameServices::SavedGame> got;
        std::optional<Status> status;
        GameServices::OpenSavedGame(name, [&](Status s, GameServices::SavedGame g) {
            status = s;
            got = g;
        });
        Step();
        EXPECT_EQ(status, expected);
        return got.value_or(GameServices::SavedGame{});
    }

    // Insists on Success, so it is for opened games only. "<no answer>" keeps a missing callback
    // apart from a game that is truly empty, which gives "".
    std::string ReadNow(const GameServices::SavedGame& game) {
        std::optional<std::vector<uint8_t>> got;
        GameServices::ReadSavedGame(game, [&](Status s, std::vector<uint8_t> b) {
            EXPECT_EQ(s, Status::Success);
            got = std::move(b);
        });
        Step();
        EXPECT_TRUE(got.has_value());
        return got ? std::string(got->begin(), got->end()) : "<no answer>";
    }
};

TEST_F(GameServicesSavedGamesTest, SignInAnswersOnALaterFrameAndThenCountsAsSignedIn) {
    std::optional<bool> answer;
    GameServices::Authenticate([&](bool ok) { answer = ok; });
    // The callback must not run inside Authenticate itself, and the signed-in state may not change
    // ahead of the answer either.
    EXPECT_FALSE(answer.has_value());
    EXPECT_FALSE(GameServices::IsSignedIn());
    Step();
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(GameServices::IsSignedIn());
    EXPECT_EQ(GameServices::UserName(), "Player");
    GameServices::SignOut();
    EXPECT_FALSE(GameServices::IsSignedIn());
    EXPECT_EQ(GameServices::UserName(), "");
}

TEST_F(GameServicesSavedGamesTest, AFailedSignInLeavesThePlayerSignedOut) {
    // The setting makes the attempt fail on demand. The answer still comes after a frame, but
    // carries false.
    Settings::SetConfig(GameServices::kSignInFailsKey, true);
    std::optional<bool> answer;
    GameServices::Authenticate([&](bool ok) { answer = ok; });
    Step();
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(GameServices::IsSignedIn());
}

TEST_F(GameServicesSavedGamesTest, WriteReadAndDeleteAnswerOnLaterFrames) {
    // Signs in directly, without the callback round trip, since sign-in is not what this test is
    // about.
    GameServices::SetSignedIn(true);
    GameServices::SavedGame game = OpenNow("SaveData");
    EXPECT_TRUE(game.isOpen);
    // Opening a name with no file behind it succeeds, and reading it gives zero bytes with Success
    // rather than an error.
    EXPECT_EQ(ReadNow(game), "");  // never written

    std::optional<Status> committed;
    GameServices::CommitSavedGame(game, {}, Bytes("{\"Money\":5}"), [&](Status s, GameServices::SavedGame) {
        committed = s;
    });
    EXPECT_FALSE(committed.has_value());
    Step();
    EXPECT_EQ(committed, Status::Success);
    // Opens the game again before reading, so the bytes come by way of the store and not from the
    // handle used for the commit.
    EXPECT_EQ(ReadNow(OpenNow("SaveData")), "{\"Money\":5}");

    std::optional<Status> deleted;
    // This handle was opened before the commit, and the delete still accepts it.
    GameServices::DeleteSavedGame(game, [&](Status s) { deleted = s; });
    EXPECT_FALSE(deleted.has_value());
    Step();
    EXPECT_EQ(deleted, Status::Success);
    // After a delete the name behaves like one that was never written: it opens, and it reads as
    // empty.
    EXPECT_EQ(ReadNow(OpenNow("SaveData")), "");
}

TEST_F(GameServicesSavedGamesTest, AnAnswerAskedFromAnAnswerWaitsForTheNextFrame) {
    GameServices::SetSignedIn(true);
    bool read = false;
    GameServices::OpenSavedGame("SaveData", [&](Status, GameServices::SavedGame g) {
        GameServices::ReadSavedGame(g, [&](Status, std::vector<uint8_t>) { read = true; });
    });
    // The first frame delivers the open, and the read is requested from inside that callback. Were
    // it served in the same pass, a chain of requests could run on without a frame in between.
    Step();
    EXPECT_FALSE(read);
    Step();
    EXPECT_TRUE(read);
}

TEST_F(GameServicesSavedGamesTest, OpeningKeepsTheCopyWithTheLongestPlayTime) {
    GameServices::SetSignedIn(true);
    PutCopy("SaveData", "phone", 100.0);
    PutCopy("SaveData~1", "tablet", 250.5);
    PutCopy("SaveData~2", "old", 30.0);
    // "Other" has the longest play time of all, 999, yet must not win: only the main copy and its
    // ~ copies compete. Among 100, 250.5 and 30 the winner is 250.5.
    PutCopy("Other", "other game", 999.0);
    GameServices::SavedGame game = OpenNow("SaveData");
    EXPECT_DOUBLE_EQ(game.playTime, 250.5);
    EXPECT_EQ(ReadNow(game), "tablet");
    // The conflict is resolved for good; other games are untouched.
    const auto folder = GameServices::SavedGamesFolder();
    EXPECT_FALSE(Files::Exists(folder / "SaveData~1.save"));
    EXPECT_FALSE(Files::Exists(folder / "SaveData~2.save"));
    EXPECT_TRUE(Files::Exists(folder / "Other.save"));
    // A second open still finds "tablet" although the ~ files are gone, so the winning bytes were
    // moved under the main name.
    EXPECT_EQ(ReadNow(OpenNow("SaveData")), "tablet");
}

TEST_F(GameServicesSavedGamesTest, ATieKeepsTheMainCopy) {
    GameServices::SetSignedIn(true);
    PutCopy("SaveData", "main", 60.0);
    // Equal play times give no reason to replace anything, so a conflicting copy has to be
    // strictly longer to win.
    PutCopy("SaveData~1", "conflict", 60.0);
    EXPECT_EQ(ReadNow(OpenNow("SaveData")), "main");
}

TEST_F(GameServicesSavedGamesTest, ACommitWithoutMetadataKeepsThePlayTime) {
    GameServices::SetSignedIn(true);
    PutCopy("SaveData", "before", 42.0);
    std::optional<GameServices::SavedGame> after;
    // OpenNow is an argument here, so its frame has run before the commit is made. The empty
    // update changes no metadata: 42 and the description from PutCopy must survive while the bytes
    // change.
    GameServices::CommitSavedGame(OpenNow("SaveData"), {}, Bytes("after"),
                                  [&](Status, GameServices::SavedGame g) { after = g; });
    Step();
    ASSERT_TRUE(after.has_value());
    EXPECT_DOUBLE_EQ(after->playTime, 42.0);
    EXPECT_EQ(after->description, "SaveData");
    // With a play time set, it is stored for the next conflict.
    GameServices::MetadataUpdate update;
    update.playTime = 7.0;
    // The callback is left empty, which has to be allowed: the commit still goes through, as the
    // next open shows.
    GameServices::CommitSavedGame(OpenNow("SaveData"), update, Bytes("x"), {});
    Step();
    EXPECT_DOUBLE_EQ(OpenNow("SaveData").playTime, 7.0);
}

TEST_F(GameServicesSavedGamesTest, RefusalsAnswerLaterToo) {
    struct Case {
        const char* name;
        bool signedIn;
        Status expected;
    };
    // The first case has a good name, so only the missing sign-in can refuse it. The rest are
    // signed in, so the name alone decides: a parent path, a slash, a leading dot, an empty name
    // and a space.
    const Case cases[] = {
        {"SaveData", false, Status::NotSignedIn}, {"../escape", true, Status::BadName},
        {"a/b", true, Status::BadName},           {".hidden", true, Status::BadName},
        {"", true, Status::BadName},              {"with space", true, Status::BadName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameServices::SetSignedIn(c.signedIn);
        std::optional<Status> status;
        GameServices::OpenSavedGame(c.name, [&](Status s, GameServices::SavedGame g) {
            status = s;
            // A refused request still hands over a game object, so callers must look at the status
            // or isOpen before using it.
            EXPECT_FALSE(g.isOpen);
        });
        EXPECT_FALSE(status.has_value());
        Step();
        EXPECT_EQ(status, c.expected);
    }
    // Looks where "../escape" would land if the saved games folder sits directly in the data
    // folder.
    EXPECT_FALSE(Files::Exists(dataDir / "escape.save"));
    // A game that was never opened cannot be read or written.
    GameServices::SetSignedIn(true);
    // Built by hand with a valid name but not opened. The refusal uses the same BadName status as
    // a malformed name, and the commit must leave no file behind.
    GameServices::SavedGame closed;
    closed.name = "SaveData";
    std::optional<Status> read, commit;
    GameServices::ReadSavedGame(closed, [&](Status s, std::vector<uint8_t>) { read = s; });
    GameServices::CommitSavedGame(closed, {}, Bytes("x"), [&](Status s, GameServices::SavedGame) { commit = s; });
    Step();
    EXPECT_EQ(read, Status::BadName);
    EXPECT_EQ(commit, Status::BadName);
    EXPECT_FALSE(Files::Exists(GameServices::SavedGamesFolder() / "SaveData.save"));
}

}  // namespace
