#include "game/story/VideoHandler.h"

#include <algorithm>

namespace game {

bool VideoHandler::HasVideo(const std::string& videoName) const {
    if (videoName.empty()) return false;
    return std::find(AnimatedSceneNameList.begin(), AnimatedSceneNameList.end(), videoName) !=
           AnimatedSceneNameList.end();
}

void VideoHandler::PlayStreamingClip(const std::string& videoFile, float delay, bool looping,
                                     const std::string& bgmAfter) {
    _videoName = videoFile;
    _requests.push_back({videoFile, delay, looping, bgmAfter});
    _isPlaying = true;
}

void VideoHandler::Reflect(eng::TypeBuilder<VideoHandler>& b) {
    b.Field("AnimatedSceneNameList", &VideoHandler::AnimatedSceneNameList);
}

ENG_REGISTER(VideoHandler, eng::Behaviour)

}  // namespace game
