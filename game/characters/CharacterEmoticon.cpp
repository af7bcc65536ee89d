#include "game/characters/CharacterEmoticon.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void CharacterEmoticon::ShowEmoticon(EmoticonType type, float, float, int) {
    _lastShown = type;
    ++_shownCount;
}

void CharacterEmoticon::Reflect(eng::TypeBuilder<CharacterEmoticon>&) {}

ENG_REGISTER(CharacterEmoticon, eng::Behaviour)

}  // namespace game
