/*
 * Registers the marker type with no reflected fields or methods.
 */
#include "game/audio_ui/TopMenuUI.h"

namespace game {

void TopMenuUI::Reflect(eng::TypeBuilder<TopMenuUI>&) {}

ENG_REGISTER(TopMenuUI, eng::Behaviour)

}  // namespace game
