/*
 * Plays the shipped battle scene in a real window and judges it by its pixels, the knight's
 * position and an empty warning log. SetUp brings up the managers, stores the chosen stage in
 * StageReference and only then loads the scene, whose LevelManager it looks up after one frame.
 * The tests first call RunToBattle to get past the loading and the walk-in. Keys go through SDL's
 * queue, so they count from the next call to Frames.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/PlayerController.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageData.h"
#include "game/stages/StageReference.h"
#include "game/story/DialogueManager.h"
#include "game/story/VideoHandler.h"
#include "tests/game/core/SaveFixture.h"

using namespace eng;

namespace {

// A fixed step makes game time a matter of counting frames: 30 are half a second and 600 are ten,
// however long they take to draw.
constexpr float kDt = 1.0f / 60.0f;

// The shipped battle scene in a window, reached the way the game reaches it: the persistent
// managers first, the stage "Forest Path" chosen, then "Scene 03" played frame by frame.
class StageWindow : public game::testing::SaveFixture {
protected:
    void SetUp() override {
        if (!DesktopWindow::DisplayAvailable()) GTEST_SKIP() << "no display: these run under xvfb-run (scripts/test.sh)";
        Application::SetContentRoot(SourceDir() / "content");
        Settings::Load(SourceDir() / "content" / "settings.json");
        DesktopWindow::Options o;
        o.title = "Knight test";
        o.width = 960;
        o.height = 540;
        o.audio = false;
        o.softwareRenderer = true;
        if (!window.Open(o)) GTEST_SKIP() << "SDL could not open a window on this display";

        // The results are dropped; the calls are there so that the managers exist before the scene
        // loads.
        game::DataManager::Instance();
        game::GameManager::Instance();
        game::SceneLoader::Instance();
        game::DialogueEngine::DialogueManager::Instance();
        game::VideoHandler::Instance();
        game::AssetBundleHandler* bundles = game::AssetBundleHandler::Instance();
        ASSERT_NE(bundles, nullptr);
        // The bundle has to be loaded before an asset can be taken from it by name.
        bundles->LoadBundle("stages");
        game::StageData* stage = bundles->LoadFromBundle<game::StageData>("stages", "Forest Path");
        ASSERT_NE(stage, nullptr);
        // Both values are static and TearDown leaves them alone, so SetUp sets them afresh for
        // each test.
        game::StageReference::ChoosenStageData = stage;
        game::StageReference::Night = false;
        ASSERT_TRUE(SceneManager::LoadScene("Scene 03"));
        Frames(1);
        level = game::LevelManager::TryGetInstance();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->Player(), nullptr);
    }
    void TearDown() override { window.Close(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window.PumpEvents();
            window.Frame(runtime(), kDt);
        }
    }
    // Through the loading screen, the walk-in and the wait before the battle: 10 s at most.
    bool RunToBattle() {
        // The flag is looked at before each frame, so the run stops as soon as the battle is
        // ready. If that never happens the result is false, which callers must assert.
        for (int i = 0; i < 600 && !level->BattleReady; ++i) Frames(1);
        return level->BattleReady;
    }
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    float KnightX() const { return level->Player()->transform().position().x; }
    static int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int n = 0;
        // Only the length both pictures share is compared, so callers check that the sizes match.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
        return n;
    }

    DesktopWindow window;
    game::LevelManager* level = nullptr;
};

TEST_F(StageWindow, TheBattleIsDrawnThroughTheMainCamera) {
    ASSERT_TRUE(RunToBattle());
    const std::vector<uint32_t> px = window.ReadPixels();
    ASSERT_EQ(px.size(), 1920u * 1080u);
    // Not one flat colour: the sky, the ground and the knight at least.
    std::vector<uint32_t> seen;
    // A step of 97 does not divide the 1920 pixel row, so the samples shift sideways from row to
    // row: the first in row 1 is index 1940, column 20. The search ends at the third distinct
    // colour.
    for (size_t i = 0; i < px.size() && seen.size() < 3; i += 97) {
        if (std::find(seen.begin(), seen.end(), px[i]) == seen.end()) seen.push_back(px[i]);
    }
    EXPECT_EQ(seen.size(), 3u);
    // The log covers loading and the walk-in too, so a warning from any of them fails the test.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StageWindow, HoldingTheRightKeyWalksTheKnightAndTheScreenChanges) {
    ASSERT_TRUE(RunToBattle());
    Frames(2);
    const float before = KnightX();
    const std::vector<uint32_t> first = window.ReadPixels();

    Key(SDLK_d, true);
    Frames(30);  // half a second held
    // Read while the key is still down, so the frame after the release adds nothing to the
    // distance.
    const float held = KnightX();
    Key(SDLK_d, false);
    Frames(1);
    const std::vector<uint32_t> second = window.ReadPixels();

    EXPECT_GT(held - before, 0.5f) << "the knight walked right";
    ASSERT_EQ(first.size(), second.size());
    EXPECT_GT(Differing(first, second), 500) << "the walk shows between the two screenshots";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
