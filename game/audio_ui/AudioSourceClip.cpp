/*
 * Gives the caller a newly allocated copy of the clip's template on each call.
 */
#include "game/audio_ui/AudioSourceClip.h"

namespace game {

std::unique_ptr<eng::SequenceClipBehaviour> AudioSourceClip::CreatePlayable() const {
    return std::make_unique<AudioSourceBehaviour>(template_);
}

}  // namespace game
