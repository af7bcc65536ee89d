/*
 * Describes the fields of StoryShortDialogue to the reflection system and registers the struct; a
 * field added to the struct also has to be listed in Reflect to be known there.
 */
#include "game/story/StoryShortDialogue.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void StoryShortDialogue::Reflect(eng::TypeBuilder<StoryShortDialogue>& t) {
    t.Field("TutorialId", &StoryShortDialogue::TutorialId)
        .Field("ZoneIdRequirement", &StoryShortDialogue::ZoneIdRequirement)
        .Field("StageIdRequirement", &StoryShortDialogue::StageIdRequirement)
        .Field("ShowAtNight", &StoryShortDialogue::ShowAtNight)
        .Field("SaveSeenState", &StoryShortDialogue::SaveSeenState)
        .Field("StoryId", &StoryShortDialogue::StoryId)
        .Field("ShortDialogueAsset", &StoryShortDialogue::ShortDialogueAsset);
}

ENG_REGISTER_STRUCT(StoryShortDialogue)

}  // namespace game
