#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/PersistentSingleton.h"

namespace game {

// The persistent cutscene-video player. A request covers the screen with the loading panel
// while the file prepares, silences the music and sounds, plays the video, covers the screen
// again, hands the music back and clears. Screens hold their input while IsPlaying.
// Files are "<streaming assets>/<name>.mp4"; callers add " id" for Indonesian, and after a
// player error the same name with " SD" is tried once.
class VideoHandler : public PersistentSingleton<VideoHandler> {
public:
    // The names of the videos that exist, authored with the scene.
    std::vector<std::string> AnimatedSceneNameList;
    eng::Ref<eng::VideoPlayer> Player;
    eng::Ref<eng::GameObject> VideoRender;
    eng::Ref<eng::GameObject> BackPanel;
    eng::Ref<eng::Canvas> RenderCanvas;
    eng::Ref<eng::Image> LoadingPanel;

    // From the request to the end of the closing fade.
    bool IsPlaying() const { return _isPlaying; }
    // Test hook for screens that only read the flag. A handler without a video player (a
    // stand-in for screens under test) keeps IsPlaying until it is cleared here.
    void SetIsPlaying(bool playing) { _isPlaying = playing; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // False for an empty name or one the list does not hold.
    bool HasVideo(const std::string& videoName) const;
    // Shows videoFile (a name without ".mp4") after delay seconds; bgmAfter, when not
    // empty, is the music played after it, else the music loaded before resumes.
    virtual void PlayStreamingClip(const std::string& videoFile, float delay, bool looping,
                                   const std::string& bgmAfter);
    // The file last asked for, without ".mp4".
    const std::string& VideoName() const { return _videoName; }

    struct PlayRequest {
        std::string VideoFile;
        float Delay = 0.0f;
        bool Looping = false;
        std::string BgmAfter;
    };
    // Every request from callers so far, in order (the low-resolution retry is not one).
    const std::vector<PlayRequest>& PlayRequests() const { return _requests; }

    static constexpr const char* kLowResSuffix = " SD";

    static void Reflect(eng::TypeBuilder<VideoHandler>& b);

private:
    void Request(const std::string& videoFile, float delay, bool looping);
    eng::Routine PlayRoutine(float delay);
    eng::Routine CloseRoutine(std::string bgmAfter);
    void FadePanel(float alpha, float duration);
    void SetVideoShown(bool shown);
    void Player_errorReceived(eng::VideoPlayer& player, const std::string& message);
    void Player_loopPointReached(eng::VideoPlayer& player);

    bool _isPlaying = false;
    bool _endReach = false;
    eng::RoutineHandle _routine;
    bool _lowRes = false;
    std::string _videoName;
    // Kept for the low-resolution retry and the close after a second error, so the music
    // the first request named still plays after the video.
    std::string _bgmAfter;
    eng::Ref<eng::VideoPlayer> _subscribed;
    std::vector<PlayRequest> _requests;
};

}  // namespace game
