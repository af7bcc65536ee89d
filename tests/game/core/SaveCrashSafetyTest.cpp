#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using game::DataManager;
using game::PlayerData;

class SaveCrashSafety : public game::testing::SaveFixture {
protected:
    // Big enough that a kill often lands inside a write.
    static PlayerData Record(int money) {
        PlayerData d;
        d.Money = money;
        for (int i = 0; i < 300; ++i) {
            d.AddItemToInventory(game::CollectibleItem{20000 + i, game::CollectibleType::Rune, 1 + i % 5, i % 3},
                                 game::CollectibleType::Rune);
        }
        return d;
    }

    std::vector<std::filesystem::path> Temporaries() const {
        std::vector<std::filesystem::path> out;
        const std::string prefix = "." + SavePath().filename().string() + ".tmp.";
        for (const auto& e : std::filesystem::directory_iterator(dataDir)) {
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        }
        return out;
    }
};

// A child saves in a loop and reports each finished save on a pipe; after a seeded number
// of them it is killed wherever it is. The file left is always one whole save.
TEST_F(SaveCrashSafety, AKillMidSaveLeavesTheOldOrTheNewSave) {
    constexpr int kRecords = 8;
    std::vector<std::vector<uint8_t>> files;
    for (int m = 1; m <= kRecords; ++m) files.push_back(DataManager::EncodeSave(Record(m)).value());
    ASSERT_TRUE(eng::Files::WriteBytes(SavePath(), files[0]));

    std::mt19937 rng(1406);
    std::uniform_int_distribution<int> savesBeforeKill(1, 40);
    bool sawTemporary = false;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            ::fcntl(fds[1], F_SETFL, O_NONBLOCK);  // never held up by a full pipe
            for (unsigned i = 0;; ++i) {
                eng::Files::WriteBytes(SavePath(), files[i % kRecords]);
                const char done = 1;
                [[maybe_unused]] auto n = ::write(fds[1], &done, 1);
            }
        }
        ::close(fds[1]);
        const int wanted = savesBeforeKill(rng);
        for (int seen = 0; seen < wanted;) {
            char buf[64];
            const ssize_t n = ::read(fds[0], buf, std::min<ssize_t>(sizeof buf, wanted - seen));
            ASSERT_GT(n, 0);
            seen += static_cast<int>(n);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);

        const auto bytes = eng::Files::ReadBytes(SavePath());
        ASSERT_TRUE(bytes);
        EXPECT_NE(std::find(files.begin(), files.end(), *bytes), files.end());
        ASSERT_TRUE(DataManager::DecodeSave(*bytes));
        if (!Temporaries().empty()) sawTemporary = true;
    }

    // The next start removes what the killed writers left, and reads the save.
    ExpectASave();
    DataManager* m = Manager();
    EXPECT_TRUE(Temporaries().empty());
    EXPECT_GE(m->ActivePlayerData.Money, 1);
    EXPECT_LE(m->ActivePlayerData.Money, kRecords);
    if (sawTemporary) {
        EXPECT_TRUE(log.ContainsSubstring(", left by a write that was cut off"));
    }
}

}  // namespace
