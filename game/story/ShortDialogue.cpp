#include "game/story/ShortDialogue.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void ShortDialogue::Reflect(eng::TypeBuilder<ShortDialogue>& t) {
    t.Method("ShowStoryDialogue", &ShortDialogue::ShowStoryDialogue);
}

ENG_REGISTER(ShortDialogue, eng::Behaviour)

}  // namespace game
