#pragma once
#include "engine/reflect/TypeBuilder.h"
#include "game/core/PersistentSingleton.h"

namespace game {

// The persistent cutscene-video player. So far only the flag other screens read to hold
// their input while a video is shown; playing the videos comes with the story screens,
// which then own IsPlaying.
class VideoHandler : public PersistentSingleton<VideoHandler> {
public:
    // A video is being shown.
    bool IsPlaying() const { return _isPlaying; }
    void SetIsPlaying(bool playing) { _isPlaying = playing; }

    static void Reflect(eng::TypeBuilder<VideoHandler>& b);

private:
    bool _isPlaying = false;
};

}  // namespace game
