/*
 * Publishes the three fields of an authored animator callback to the reflection system and
 * registers the struct there.
 */
#include "game/characters/StateAction.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void StateAction::Reflect(eng::TypeBuilder<StateAction>& t) {
    t.Field("StateName", &StateAction::StateName)
        .Field("CallOn", &StateAction::CallOn)
        .Field("Callback", &StateAction::Callback);
}

ENG_REGISTER_STRUCT(StateAction)

}  // namespace game
