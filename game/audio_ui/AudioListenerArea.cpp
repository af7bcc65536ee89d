#include "game/audio_ui/AudioListenerArea.h"

namespace game {

bool AudioListenerArea::WithinArea(const eng::Vector3&) { return true; }

}  // namespace game
