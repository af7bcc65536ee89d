/*
 * Registers the dialogue row's fields with the reflection system under string names.
 */
#include "game/stages/ExplorationDialogue.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void ExplorationDialogue::Reflect(eng::TypeBuilder<ExplorationDialogue>& t) {
    // The strings are written out by hand, so renaming a member leaves its registered name as it
    // was until it is edited too.
    t.Field("StoryId", &ExplorationDialogue::StoryId)
        .Field("DialogueBeforeExploration", &ExplorationDialogue::DialogueBeforeExploration)
        .Field("DialogueMidExploration", &ExplorationDialogue::DialogueMidExploration)
        .Field("DialogueAfterExploration", &ExplorationDialogue::DialogueAfterExploration)
        .Field("DialogueBeforeBoss", &ExplorationDialogue::DialogueBeforeBoss)
        .Field("DialogueAfterBoss", &ExplorationDialogue::DialogueAfterBoss);
}

ENG_REGISTER_STRUCT(ExplorationDialogue)

}  // namespace game
