#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "game/audio_ui/SoundType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A fighter's own sounds. For now it keeps only which loop is playing, so walks and
// dashes can ask; the sounds themselves come with the gameplay sound front-ends.
class CharacterAudioController : public eng::Behaviour {
public:
    virtual void PlaySound(SoundType type, bool loop = false);
    virtual void PlayVoice(const std::string& voiceName);
    // Stops every sound of the fighter; fade tells whether it fades out over the duration.
    virtual void StopAudio(bool fade, float duration);
    virtual void StopLoopAudio(bool fade, float duration);
    bool IsPlayingLoopAudio() const { return _loopPlaying; }

    static void Reflect(eng::TypeBuilder<CharacterAudioController>& t);

protected:
    bool _loopPlaying = false;
};

}  // namespace game
