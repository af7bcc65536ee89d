#pragma once
#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "game/core/PersistentSingleton.h"

namespace game {

// The persistent cutscene-video player. So far the list of known videos, the flag other
// screens read to hold their input while a video is shown, and the play request; showing
// the video and ending it come with the cutscene video, which then owns IsPlaying.
class VideoHandler : public PersistentSingleton<VideoHandler> {
public:
    // The names of the videos that exist, without ".mp4"; " id" names the Indonesian cut.
    std::vector<std::string> AnimatedSceneNameList;

    // False for an empty name or one not in the list.
    bool HasVideo(const std::string& videoName) const;
    // bgmAfter, when set, is the music started after the video.
    virtual void PlayStreamingClip(const std::string& videoFile, float delay, bool looping,
                                   const std::string& bgmAfter);

    // A video is being shown.
    bool IsPlaying() const { return _isPlaying; }
    void SetIsPlaying(bool playing) { _isPlaying = playing; }

    struct PlayRequest {
        std::string VideoFile;
        float Delay = 0.0f;
        bool Looping = false;
        std::string BgmAfter;
    };
    const std::vector<PlayRequest>& PlayRequests() const { return _requests; }

    static void Reflect(eng::TypeBuilder<VideoHandler>& b);

private:
    bool _isPlaying = false;
    std::vector<PlayRequest> _requests;
};

}  // namespace game
