/*
 * Runs a scene change as one coroutine behind a fading overlay. LoadSceneAsync raises the overlay
 * and starts LoadRoutine, which pauses, begins the engine's load, holds until both the minimum
 * time and the load are over, then fades and hides. _loadRoutine marks a running load and
 * _isLoading a raised overlay; they differ when LoadingScreen shows the overlay by itself. Awake
 * has to run before the first load, because it creates the waiter that LoadRoutine dereferences.
 */
#include "game/core/SceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace game {
namespace {

// Summed frame times land on round values only within float error.
constexpr float kTimeSlack = 1e-5f;

void Activate(eng::Component* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}

}  // namespace

void SceneLoader::Awake() {
    PersistentSingleton<SceneLoader>::Awake();
    // This first length is never waited out: LoadRoutine sets MinLoadTime before it awaits.
    _waiter.emplace(1.0f);
}

void SceneLoader::LoadSceneAsync(const std::string& sceneName) {
    // A second routine would load the scene again and drop the overlay before the first ends.
    if (_loadRoutine) {
        eng::Log::Warning("SceneLoader: a scene is already loading; '" + sceneName + "' is ignored");
        return;
    }
    // The overlay may be up already without a load (LoadingScreen); it is not shown again.
    if (!_isLoading) ShowOverlay();
    _loadRoutine = StartRoutine(LoadRoutine(sceneName, kLoadDelay));
}

void SceneLoader::ReloadSceneAsync() { LoadSceneAsync(eng::SceneManager::GetActiveScene().name()); }

void SceneLoader::LoadingScreen(bool show) {
    if (show) {
        ShowOverlay();
        return;
    }
    BeginFadeOut();
    HideOverlay();
}

void SceneLoader::ShowOverlay() {
    _isLoading = true;
    if (LoadingCanvas) {
        LoadingCanvas->gameObject().SetActive(true);
        LoadingCanvas->SetEnabled(true);
    }
    if (LoadingPanelImage) {
        // Snapping to transparent in zero seconds makes the fade start from 0, whatever alpha the
        // image had before.
        LoadingPanelImage->CrossFadeAlpha(0.0f, 0.0f, true);
        LoadingPanelImage->CrossFadeAlpha(1.0f, kPanelFadeIn, true);
    }
    if (LoadingAnimationImage) {
        LoadingAnimationImage->CrossFadeAlpha(0.0f, 0.0f, true);
        Activate(LoadingAnimationImage.get(), true);
        LoadingAnimationImage->CrossFadeAlpha(1.0f, kPictureFadeIn, true);
    }
    if (LoadingTextAnimationImage) {
        Activate(LoadingTextAnimationImage.get(), true);
        LoadingTextAnimationImage->CrossFadeAlpha(1.0f, kPictureFadeIn, true);
    }
}

void SceneLoader::BeginFadeOut() {
    if (LoadingPanelImage) LoadingPanelImage->CrossFadeAlpha(0.0f, kPanelFadeOut, true);
    if (LoadingAnimationImage) LoadingAnimationImage->CrossFadeAlpha(0.0f, kPictureFadeOut, true);
    if (LoadingTextAnimationImage) LoadingTextAnimationImage->CrossFadeAlpha(0.0f, kPictureFadeOut, true);
}

void SceneLoader::HideOverlay() {
    Activate(LoadingAnimationImage.get(), false);
    Activate(LoadingTextAnimationImage.get(), false);
    if (LoadingCanvas) {
        LoadingCanvas->SetEnabled(false);
        LoadingCanvas->gameObject().SetActive(false);
    }
    // IsLoading stays true through the whole fade-out of a load, since the flag drops only here.
    _isLoading = false;
}

// Whole frames are summed, so the wait ends on the first frame that reaches the target: 0.6 s at
// 0.25 s per frame takes three frames. The slack keeps a sum such as 0.599995 from costing one
// more. Zero or less returns without waiting a frame.
eng::Routine SceneLoader::WaitRealFrames(float seconds) {
    float waited = 0.0f;
    while (waited + kTimeSlack < seconds) {
        co_await eng::NextFrame{};
        waited += eng::Time::unscaledDeltaTime();
    }
}

// sceneName is taken by value because the coroutine outlives the caller's string; a reference
// could dangle after the first wait.
eng::Routine SceneLoader::LoadRoutine(std::string sceneName, float delay) {
    // Real time, not game time: a load asked for while the game is paused must not hang
    // behind its overlay.
    co_await WaitRealFrames(delay);

    // The load runs during the minimum wait, so the two overlap: a 3 s load with MinLoadTime 1
    // holds the overlay for about 3 s, not 4. A null operation counts as finished.
    std::shared_ptr<eng::SceneLoadOperation> operation = eng::SceneManager::LoadSceneAsync(sceneName);
    _waiter->ChangeWaitTime(MinLoadTime);
    co_await *_waiter;
    while (operation && !operation->isDone()) co_await eng::NextFrame{};
    while (_waitMore) co_await eng::NextFrame{};

    BeginFadeOut();
    // The delay passed in, 0.6 s, is as long as the panel's fade-out and longer than the pictures'
    // 0.3 s, so hiding cuts neither short.
    co_await WaitRealFrames(delay);
    HideOverlay();
    // From here LoadSceneAsync accepts a new load again.
    _loadRoutine.reset();
}

void SceneLoader::Reflect(eng::TypeBuilder<SceneLoader>& b) {
    b.Field("MinLoadTime", &SceneLoader::MinLoadTime)
        .Field("LoadingCanvas", &SceneLoader::LoadingCanvas)
        .Field("LoadingPanelImage", &SceneLoader::LoadingPanelImage)
        .Field("LoadingAnimationImage", &SceneLoader::LoadingAnimationImage)
        .Field("LoadingTextAnimationImage", &SceneLoader::LoadingTextAnimationImage)
        .Method("LoadSceneAsync", &SceneLoader::LoadSceneAsync)
        .Method("ReloadSceneAsync", &SceneLoader::ReloadSceneAsync)
        .Method("LoadingScreen", &SceneLoader::LoadingScreen);
}

ENG_REGISTER(SceneLoader, eng::Behaviour)

}  // namespace game
