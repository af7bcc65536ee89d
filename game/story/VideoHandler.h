#pragma once
#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "game/core/PersistentSingleton.h"

namespace game {

// The persistent cutscene-video player. So far the flag other screens read to hold their
// input while a video is shown, the list of videos that exist and the request itself;
// playing the file comes with the story screens, which then own IsPlaying.
class VideoHandler : public PersistentSingleton<VideoHandler> {
public:
    // The names of the videos that exist, authored with the scene.
    std::vector<std::string> AnimatedSceneNameList;

    // A video is being shown.
    bool IsPlaying() const { return _isPlaying; }
    void SetIsPlaying(bool playing) { _isPlaying = playing; }

    // False for an empty name or one the list does not hold.
    bool HasVideo(const std::string& videoName) const;
    // Asks for the video videoFile (a name without ".mp4"); bgmAfter, when not empty, is
    // the music played after it.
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
    // Every request so far, in order.
    const std::vector<PlayRequest>& PlayRequests() const { return _requests; }

    static void Reflect(eng::TypeBuilder<VideoHandler>& b);

private:
    bool _isPlaying = false;
    std::string _videoName;
    std::vector<PlayRequest> _requests;
};

}  // namespace game
