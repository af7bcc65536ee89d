#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/story/QuestManager.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using game::DataManager;

// The shipped content: the title screen holds the persistent managers with their authored
// values, and every scene the loader is asked for exists.
class TitleScreenContent : public game::testing::SaveFixture {
protected:
    TitleScreenContent() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        log.Clear();
    }

    static void ExpectRising(const eng::AnimationCurve& c, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_GE(c.length(), 2);
        const float first = c[0].time;
        const float last = c[c.length() - 1].time;
        float previous = c.Evaluate(first);
        for (int i = 1; i <= 100; ++i) {
            const float v = c.Evaluate(first + (last - first) * static_cast<float>(i) / 100.0f);
            EXPECT_GT(v, previous) << "at step " << i;
            previous = v;
        }
    }
};

TEST_F(TitleScreenContent, HoldsTheManagersWithTheirAuthoredValues) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Title Screen"));
    Step();  // the scene comes in at the end of this frame
    Step();  // and starts in this one
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

    DataManager* data = DataManager::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->gameObject().name, "DataManager");
    EXPECT_FALSE(data->TestingMode);
    EXPECT_GT(data->KnightPointMaxExp, 0);
    EXPECT_EQ(data->MaxKnightRank, 20);
    EXPECT_EQ(data->RankNameEachLevel.size(), 6u);
    ASSERT_GE(data->KnightRankCurve.length(), 2);
    EXPECT_EQ(data->KnightRankCurve[0].time, 0.0f);
    EXPECT_EQ(data->KnightRankCurve[0].value, 0.0f);
    EXPECT_EQ(data->KnightRankCurve[data->KnightRankCurve.length() - 1].time, 1.0f);
    ExpectRising(data->KnightRankCurve, "knight rank");
    ExpectRising(data->ArmorExpGrowth, "armor experience");
    ExpectRising(data->HPGrowth, "armor health");
    ExpectRising(data->StrGrowth, "armor strength");
    ExpectRising(data->DefGrowth, "armor defense");

    // Rank 1 with no points, the top rank at the maximum, never falling in between.
    EXPECT_EQ(data->CalculateRankFromPoint(0), 1);
    EXPECT_EQ(data->CalculateRankFromPoint(data->KnightPointMaxExp), data->MaxKnightRank);
    int previous = 1;
    for (int p = 0; p <= data->KnightPointMaxExp; p += 25) {
        const int rank = data->CalculateRankFromPoint(p);
        EXPECT_GE(rank, previous) << "at " << p;
        previous = rank;
    }
    EXPECT_EQ(data->GetRankName(data->MaxKnightRank), data->RankNameEachLevel.back());

    // The first run made and wrote a save under the shipped name.
    const std::filesystem::path save = dataDir / eng::Settings::ConfigString("SaveDataFileName");
    EXPECT_EQ(data->SaveFilePath(), save);
    ASSERT_TRUE(DataManager::ReadSaveFile(save).has_value());
    EXPECT_TRUE(eng::Files::IsHidden(save));

    game::GameManager* game = game::GameManager::Instance();
    EXPECT_EQ(game->gameObject().name, "GameManager");
    EXPECT_EQ(game->TargetFrameRate, 300);
    EXPECT_EQ(eng::Application::targetFrameRate(), 300);

    game::SceneLoader* loader = game::SceneLoader::Instance();
    EXPECT_EQ(loader->gameObject().name, "SceneLoader");
    EXPECT_EQ(loader->MinLoadTime, 1.0f);
    ASSERT_TRUE(loader->LoadingCanvas);
    EXPECT_TRUE(loader->LoadingPanelImage);
    EXPECT_TRUE(loader->LoadingAnimationImage);
    EXPECT_TRUE(loader->LoadingTextAnimationImage);
    EXPECT_FALSE(loader->LoadingCanvas->gameObject().activeSelf());
    EXPECT_FALSE(loader->IsLoading());

    EXPECT_EQ(game::QuestManager::Instance()->gameObject().name, "QuestManager");
}

TEST_F(TitleScreenContent, EverySceneTheLoaderIsAskedForLoads) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Title Screen"));
    Step();
    game::SceneLoader* loader = game::SceneLoader::Instance();
    DataManager* data = DataManager::Instance();
    for (const char* name : {"Home", "Scene 03", "Equipment", "Armor Upgrade", "Familiar Upgrade", "Title Screen"}) {
        SCOPED_TRACE(name);
        loader->LoadSceneAsync(name);
        EXPECT_TRUE(RunUntil([&] { return !loader->IsLoading(); }, 5.0f));
        EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), name);
        EXPECT_EQ(DataManager::Instance(), data);
    }
    // Back on the title screen its own managers are copies that stand down.
    Step();
    EXPECT_EQ(eng::FindObjectsOfType<DataManager>().size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<game::SceneLoader>().size(), 1u);
    // Signed in at the first launch, the title screen's cloud service tries again by itself
    // when the screen comes back, and is told it already is.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Ignoring repeated call to Authenticate()."));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
