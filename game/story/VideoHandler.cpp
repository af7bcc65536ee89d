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
    (void)delay;
    (void)looping;
    (void)bgmAfter;
    _videoName = videoFile;
}

void VideoHandler::Reflect(eng::TypeBuilder<VideoHandler>& b) {
    b.Field("AnimatedSceneNameList", &VideoHandler::AnimatedSceneNameList);
}

ENG_REGISTER(VideoHandler, eng::Behaviour)

}  // namespace game
