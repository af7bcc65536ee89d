/*
 * Fetches its Character on Awake and, when disabled, passes it to the listeners of OnDefeated;
 * with none, nothing is raised.
 */
#include "game/characters/Clone.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

void Clone::Awake() { _character = GetComponent<Character>(); }

void Clone::OnDisable() {
    if (OnDefeated.HasListeners()) OnDefeated.Raise(_character.get());
}

void Clone::Reflect(eng::TypeBuilder<Clone>&) {}

ENG_REGISTER(Clone, eng::Behaviour)

}  // namespace game
