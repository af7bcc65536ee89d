#pragma once
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/WaitForSecondsRealtime.h"

namespace game {

// Every scene change goes through here: the loading overlay fades in, the scene loads
// asynchronously, the overlay stays for at least MinLoadTime real seconds and while the new
// scene asks for more (WaitMore), then it fades out. All of it counts real time, so a load
// also finishes while game time is stopped.
class SceneLoader : public PersistentSingleton<SceneLoader> {
public:
    // Least real time the overlay stays after the scene load has begun.
    float MinLoadTime = 1.0f;
    eng::Ref<eng::Canvas> LoadingCanvas;
    eng::Ref<eng::Image> LoadingPanelImage;
    eng::Ref<eng::Image> LoadingAnimationImage;
    eng::Ref<eng::Image> LoadingTextAnimationImage;

    // Overlay timings, in real seconds.
    static constexpr float kLoadDelay = 0.6f;           // before the load begins, and after the fade-out begins
    static constexpr float kPanelFadeIn = 0.6f;
    static constexpr float kPictureFadeIn = 0.8f;        // the animated picture and the caption
    static constexpr float kPanelFadeOut = 0.6f;
    static constexpr float kPictureFadeOut = 0.3f;

    void Awake() override;

    // Shows the overlay (unless it is up already) and loads the scene. Ignored, with a
    // warning, while another load is running.
    void LoadSceneAsync(const std::string& sceneName);
    void ReloadSceneAsync();
    // Shows or hides the overlay without loading; hiding is at once.
    void LoadingScreen(bool show);

    // The overlay is up or a load is running.
    bool IsLoading() const { return _isLoading; }
    // While set, the overlay stays up after the new scene has loaded.
    bool WaitMore() const { return _waitMore; }
    void SetWaitMore(bool value) { _waitMore = value; }

    static void Reflect(eng::TypeBuilder<SceneLoader>& b);

private:
    void ShowOverlay();
    void BeginFadeOut();
    void HideOverlay();
    eng::Routine LoadRoutine(std::string sceneName, float delay);
    // Frame by frame until the frames' real time adds up to seconds.
    static eng::Routine WaitRealFrames(float seconds);

    std::optional<WaitForSecondsRealtime> _waiter;
    eng::RoutineHandle _loadRoutine;
    bool _isLoading = false;
    bool _waitMore = false;
};

}  // namespace game
