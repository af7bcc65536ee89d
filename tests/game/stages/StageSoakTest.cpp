#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "game/core/TestReset.h"
#include "game/stages/StageSoak.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// Frames a stage is played for: short here, KNIGHT_SOAK_FRAMES=10000 for the long run.
int SoakFrames() {
    const char* text = std::getenv("KNIGHT_SOAK_FRAMES");
    const int frames = text ? std::atoi(text) : 0;
    return frames > 0 ? frames : 1000;
}

// Every stage asset the game ships.
std::vector<std::string> ShippedStages() {
    std::vector<std::string> names;
    const std::string suffix = ".asset.json";
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KNIGHT_SOURCE_DIR) / "content/StreamingAssets/stages")) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(suffix)) names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

class StageSoakTest : public SaveFixture, public ::testing::WithParamInterface<std::string> {
protected:
    StageSoakTest() { UseShippedContent(); }

    void UseShippedContent() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        log.Clear();
    }

    // A new game on a new machine: no save, no preferences, the same random seed.
    void StartOver() {
        ShutdownRuntime();
        eng::Prefs::Close();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        eng::Files::Testing::Reset();
        eng::GameServices::Reset();
        eng::Prefs::Open(dataDir / "prefs.json");
        TestReset::All();
        eng::Random::InitState(12345);
        RestartRuntime();
        UseShippedContent();
    }

    StageSoak::Result Soak(std::uint32_t seed) {
        const StageSoak::Result r = StageSoak::Run(runtime(), GetParam(), SoakFrames(), seed);
        // Random thumbs provoke refusals the game reports as warnings; an error is a fault.
        for (const eng::LogEntry& e : log.Unchecked()) {
            EXPECT_NE(e.level, eng::LogLevel::Error) << GetParam() << ": " << e.text;
        }
        log.Clear();
        return r;
    }
};

// The same seed replays the same game to the same end; another seed plays a different one.
TEST_P(StageSoakTest, RandomThumbsNeverBreakTheStageAndTheSameSeedEndsTheSame) {
    const StageSoak::Result first = Soak(7);
    ASSERT_TRUE(first.entered);
    EXPECT_EQ(first.frames, SoakFrames());
    StartOver();
    const StageSoak::Result again = Soak(7);
    ASSERT_TRUE(again.entered);
    EXPECT_EQ(again.state, first.state);
    StartOver();
    const StageSoak::Result other = Soak(8);
    ASSERT_TRUE(other.entered);
    EXPECT_NE(other.digest, first.digest) << "the thumbs do not reach the game";
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, StageSoakTest, ::testing::ValuesIn(ShippedStages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace game::testing
