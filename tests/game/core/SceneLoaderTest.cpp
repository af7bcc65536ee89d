/*
 * Drives the loading overlay frame by frame and checks when it appears, when the scene changes and
 * when it goes away. MakeLoader builds the overlay, a test asks for a load, and Step or RunFor
 * moves time on until the loader is idle. The timetable from the request is 0.6 s of delay while
 * the panel fades in, MinLoadTime from the start of the load, then 0.6 s of fade-out: 2.2 s with
 * the default of one second. The names gathered in loaded reveal lost or repeated loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/SceneLoader.h"
#include "tests/game/GameFixture.h"

namespace {

using eng::Canvas;
using eng::GameObject;
using eng::Image;
using game::SceneLoader;

constexpr float kDt = 1.0f / 60.0f;
// One step plus an allowance for rounding, since times are sums of 1/60, which a float cannot hold
// exactly.
constexpr float kFrame = kDt + 1e-4f;

class SceneLoaderTest : public game::testing::GameFixture {
protected:
    SceneLoaderTest() {
        eng::SceneManager::sceneLoaded.Add([this](eng::Scene& s, eng::LoadSceneMode) { loaded.push_back(s.name()); });
    }

    // The overlay as the title screen authors it: a hidden canvas under the loader with a
    // panel, an animated picture and a caption.
    SceneLoader* MakeLoader(float minLoadTime = 1.0f) {
        GameObject* root = MakeObject("SceneLoader");
        // Inactive while it is being built and switched on last, so the loader goes live with its
        // references and MinLoadTime already set.
        root->SetActive(false);
        SceneLoader* loader = root->AddComponent<SceneLoader>();
        loader->MinLoadTime = minLoadTime;
        GameObject* canvasObject = Child(*root, "Loading Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->SetEnabled(false);
        canvasObject->SetActive(false);
        panel = Child(*canvasObject, "Loading Panel")->AddComponent<Image>();
        picture = Child(*canvasObject, "Loading Animation")->AddComponent<Image>();
        picture->gameObject().SetActive(false);
        caption = Child(*canvasObject, "Loading Text")->AddComponent<Image>();
        caption->gameObject().SetActive(false);
        loader->LoadingCanvas = canvas;
        loader->LoadingPanelImage = panel;
        loader->LoadingAnimationImage = picture;
        loader->LoadingTextAnimationImage = caption;
        root->SetActive(true);
        return loader;
    }

    GameObject* Child(GameObject& parent, const std::string& name) {
        GameObject* g = MakeObject(name);
        g->transform().SetParent(&parent.transform(), false);
        return g;
    }

    // The panel needs no check of its own: it sits under the canvas object, and an inactive parent
    // hides it.
    bool OverlayHidden() const {
        return !canvas->gameObject().activeSelf() && !canvas->enabled() && !picture->gameObject().activeSelf() &&
               !caption->gameObject().activeSelf();
    }

    // Steps until the loader is idle; the real seconds that took.
    float RunUntilIdle(SceneLoader& loader, float maxSeconds = 10.0f) {
        float t = 0.0f;
        // The limit ends the loop for a loader that never goes idle; t then comes back near 10 and
        // exceeds the bounds set by the timing tests.
        while (loader.IsLoading() && t < maxSeconds) {
            Step(kDt);
            t += kDt;
        }
        return t;
    }

    Canvas* canvas = nullptr;
    Image* panel = nullptr;
    Image* picture = nullptr;
    Image* caption = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(SceneLoaderTest, TheOverlayTimeline) {
    SceneLoader* loader = MakeLoader();
    loader->LoadSceneAsync("Loader Target");
    ASSERT_TRUE(loader->IsLoading());
    EXPECT_TRUE(canvas->gameObject().activeSelf());
    EXPECT_TRUE(canvas->enabled());
    // Switched on within the request itself but still transparent, so the fade-in starts from 0.
    EXPECT_EQ(panel->crossFadeAlpha(), 0.0f);
    EXPECT_TRUE(picture->gameObject().activeSelf());
    EXPECT_EQ(picture->crossFadeAlpha(), 0.0f);
    EXPECT_TRUE(caption->gameObject().activeSelf());

    float t = 0.0f;
    // -1 marks a moment not seen yet; each is set once, at the first step that shows it.
    float sceneAt = -1.0f;
    float fadeOutAt = -1.0f;
    float panelInAt = -1.0f;
    float pictureInAt = -1.0f;
    float pictureOutAt = -1.0f;
    while (loader->IsLoading() && t < 10.0f) {
        Step(kDt);
        t += kDt;
        if (sceneAt < 0 && eng::SceneManager::GetActiveScene().name() == "Loader Target") sceneAt = t;
        if (panelInAt < 0 && panel->crossFadeAlpha() == 1.0f) panelInAt = t;
        if (pictureInAt < 0 && picture->crossFadeAlpha() == 1.0f) pictureInAt = t;
        // Alpha is below 1 during the fade-in too, so the panel must have been opaque once before
        // this counts as the fade-out.
        if (panelInAt > 0 && fadeOutAt < 0 && panel->crossFadeAlpha() < 1.0f) fadeOutAt = t;
        if (fadeOutAt > 0 && pictureOutAt < 0 && picture->crossFadeAlpha() == 0.0f) pictureOutAt = t;
        // Up until the fade-out, once faded in, the panel covers the screen.
        if (panelInAt > 0 && fadeOutAt < 0) {
            EXPECT_EQ(panel->crossFadeAlpha(), 1.0f) << "at " << t;
        }
    }
    // In 0.6 s and 0.8 s, then the load after the 0.6 s delay.
    EXPECT_NEAR(panelInAt, 0.6f, kFrame);
    EXPECT_NEAR(pictureInAt, 0.8f, kFrame);
    // The lower bound allows only for rounding, as the scene must not change before the panel is
    // opaque. The upper one leaves three steps for the load.
    EXPECT_GE(sceneAt, 0.6f - 1e-4f);
    EXPECT_LE(sceneAt, 0.6f + 3 * kFrame);
    // The fade-out begins once MinLoadTime has passed since the load began.
    EXPECT_GE(fadeOutAt, 1.6f - 1e-4f);
    EXPECT_LE(fadeOutAt, 1.6f + 4 * kFrame);
    // The picture fades out in 0.3 s, half the time between the start of the fade-out and idle.
    EXPECT_NEAR(pictureOutAt - fadeOutAt, 0.3f, kFrame);
    // Up for at least 0.6 + MinLoadTime + 0.6 seconds, and not much longer.
    EXPECT_GE(t, 2.2f - 1e-4f);
    EXPECT_LE(t, 2.2f + 5 * kFrame);
    EXPECT_TRUE(OverlayHidden());
    EXPECT_EQ(loaded, std::vector<std::string>{"Loader Target"});
}

TEST_F(SceneLoaderTest, MinLoadTimeLengthensTheOverlay) {
    SceneLoader* loader = MakeLoader(2.0f);
    loader->LoadSceneAsync("Loader Target");
    const float t = RunUntilIdle(*loader);
    // 0.6 + 2.0 + 0.6 = 3.2 s: only the middle part grows with MinLoadTime.
    EXPECT_GE(t, 3.2f - 1e-4f);
    EXPECT_LE(t, 3.2f + 5 * kFrame);
}

TEST_F(SceneLoaderTest, WaitMoreHoldsTheOverlayUntilCleared) {
    SceneLoader* loader = MakeLoader();
    loader->LoadSceneAsync("Loader Target");
    loader->SetWaitMore(true);
    // Well past the 2.2 s at which the overlay would otherwise be gone. The scene change itself is
    // not held back.
    RunFor(5.0f, kDt);
    EXPECT_TRUE(loader->IsLoading());
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Loader Target");
    EXPECT_EQ(panel->crossFadeAlpha(), 1.0f);
    EXPECT_EQ(picture->crossFadeAlpha(), 1.0f);

    loader->SetWaitMore(false);
    const float t = RunUntilIdle(*loader);
    // Only the 0.6 s fade-out is left: MinLoadTime ran out during the hold and is not counted
    // again.
    EXPECT_GE(t, 0.6f - 1e-4f);
    EXPECT_LE(t, 0.6f + 3 * kFrame);
    EXPECT_TRUE(OverlayHidden());
}

TEST_F(SceneLoaderTest, ALoadAtTimeScaleZeroFinishes) {
    SceneLoader* loader = MakeLoader();
    // Scaled time stands still at 0, so the fades and waits must run on real time. A loader on
    // scaled time would still be loading when RunUntilIdle gives up.
    eng::Time::SetTimeScale(0.0f);
    loader->LoadSceneAsync("Loader Target");
    const float t = RunUntilIdle(*loader);
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_LE(t, 2.2f + 5 * kFrame);
    EXPECT_EQ(loaded, std::vector<std::string>{"Loader Target"});
    EXPECT_TRUE(OverlayHidden());
}

TEST_F(SceneLoaderTest, ASecondLoadWhileLoadingIsIgnored) {
    SceneLoader* loader = MakeLoader();
    loader->LoadSceneAsync("Loader Target");
    RunFor(1.0f, kDt);
    loader->LoadSceneAsync("Loader Target");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "SceneLoader: a scene is already loading; 'Loader Target' is ignored"));
    // Adds back the second already run, to measure from the first request. A restarted timetable
    // would end near 3.2 s.
    const float t = RunUntilIdle(*loader) + 1.0f;
    EXPECT_LE(t, 2.2f + 5 * kFrame);  // the overlay ends with the first load
    RunFor(3.0f, kDt);
    EXPECT_EQ(loaded, std::vector<std::string>{"Loader Target"});
    // Once idle, a new load is taken again.
    loader->LoadSceneAsync("Loader Target");
    RunUntilIdle(*loader);
    EXPECT_EQ(loaded.size(), 2u);
}

TEST_F(SceneLoaderTest, AnOverlayShownWithoutALoadIsKeptByALaterLoadAndEndsWithIt) {
    SceneLoader* loader = MakeLoader();
    loader->LoadingScreen(true);
    RunFor(1.0f, kDt);
    EXPECT_EQ(panel->crossFadeAlpha(), 1.0f);
    // IsLoading is already true through LoadingScreen(true), yet this request is accepted without
    // the warning that a running load causes.
    loader->LoadSceneAsync("Loader Target");
    EXPECT_EQ(panel->crossFadeAlpha(), 1.0f);  // not shown again
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    const float t = RunUntilIdle(*loader);
    // The full 2.2 s counts from the request, including the first 0.6 s, although the panel was
    // already opaque.
    EXPECT_GE(t, 2.2f - 1e-4f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Loader Target"});
    EXPECT_TRUE(OverlayHidden());
}

TEST_F(SceneLoaderTest, LoadingScreenShowsAndHidesAtOnce) {
    SceneLoader* loader = MakeLoader();
    loader->LoadingScreen(true);
    EXPECT_TRUE(loader->IsLoading());
    EXPECT_FALSE(OverlayHidden());
    Step(kDt);
    // Hiding has no fade: the loader is idle and the overlay hidden before another step runs.
    loader->LoadingScreen(false);
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_TRUE(OverlayHidden());
    RunFor(1.0f, kDt);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(SceneLoaderTest, ReloadLoadsTheSceneActiveWhenCalled) {
    SceneLoader* loader = MakeLoader();
    loader->LoadSceneAsync("Loader Target");
    RunUntilIdle(*loader);
    // Kept as a number because the object goes away with its scene; a different id afterwards
    // proves that a new marker was made.
    const int firstMarker = GameObject::Find("Loader Target Marker")->GetInstanceID();
    loader->ReloadSceneAsync();
    RunUntilIdle(*loader);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Loader Target", "Loader Target"}));
    ASSERT_NE(GameObject::Find("Loader Target Marker"), nullptr);
    EXPECT_NE(GameObject::Find("Loader Target Marker")->GetInstanceID(), firstMarker);
}

TEST_F(SceneLoaderTest, AnUnknownSceneStillTakesTheOverlayDown) {
    SceneLoader* loader = MakeLoader();
    loader->LoadSceneAsync("No Such Scene");
    const float t = RunUntilIdle(*loader);
    // A load that fails must not leave the player behind the overlay, so the usual time limit
    // applies.
    EXPECT_LE(t, 2.2f + 5 * kFrame);
    EXPECT_TRUE(OverlayHidden());
    EXPECT_TRUE(log.ContainsSubstring("Scene 'No Such Scene' couldn't be loaded"));
}

TEST_F(SceneLoaderTest, TheLoaderAndItsOverlaySurviveTheLoad) {
    SceneLoader* loader = MakeLoader();
    // The handle turns false once its object is destroyed, which a raw pointer could not show.
    eng::Ref<SceneLoader> handle(loader);
    loader->LoadSceneAsync("Loader Target");
    RunUntilIdle(*loader);
    EXPECT_TRUE(handle);
    EXPECT_EQ(SceneLoader::Instance(), loader);
    EXPECT_TRUE(loader->LoadingCanvas);
    EXPECT_TRUE(loader->LoadingPanelImage);
    // Being in the persistent scene keeps the canvas alive when the active scene is replaced.
    EXPECT_EQ(loader->LoadingCanvas->gameObject().scene(), &runtime().persistentScene());
}

}  // namespace
