/*
 * Exposes the story prop record's fields to the engine's type builder under their own names and
 * registers it as a plain struct, not as a behaviour.
 */
#include "game/stages/StoryItemToSpawn.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void StoryItemToSpawn::Reflect(eng::TypeBuilder<StoryItemToSpawn>& t) {
    t.Field("StoryId", &StoryItemToSpawn::StoryId)
        .Field("RoundId", &StoryItemToSpawn::RoundId)
        .Field("RandomPos", &StoryItemToSpawn::RandomPos)
        .Field("RelativePosToCenterRound", &StoryItemToSpawn::RelativePosToCenterRound)
        .Field("BundleName", &StoryItemToSpawn::BundleName)
        .Field("ObjectName", &StoryItemToSpawn::ObjectName);
}

ENG_REGISTER_STRUCT(StoryItemToSpawn)

}  // namespace game
