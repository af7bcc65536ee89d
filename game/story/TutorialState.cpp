/*
 * Describes a tutorial step to the reflection system field by field, so a step can be reached by
 * name together with its targets and its enter and exit events.
 */
#include "game/story/TutorialState.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void TutorialState::Reflect(eng::TypeBuilder<TutorialState>& t) {
    // A name here is separate from the member it is bound to, so renaming the member alone leaves
    // the name as it was.
    t.Field("TargetCanvas", &TutorialState::TargetCanvas)
        .Field("BlockRaycast", &TutorialState::BlockRaycast)
        .Field("StateDescription", &TutorialState::StateDescription)
        .Field("Delay", &TutorialState::Delay)
        .Field("AutoAdvance", &TutorialState::AutoAdvance)
        .Field("DarkenBackground", &TutorialState::DarkenBackground)
        .Field("UseNextButton", &TutorialState::UseNextButton)
        .Field("UseCharacterSprite", &TutorialState::UseCharacterSprite)
        .Field("CharacterSprite", &TutorialState::CharacterSprite)
        .Field("DescriptionPosition", &TutorialState::DescriptionPosition)
        .Field("TutorialTargetList", &TutorialState::TutorialTargetList)
        .Field("OnStateEnter", &TutorialState::OnStateEnter)
        .Field("OnStateExit", &TutorialState::OnStateExit);
}

ENG_REGISTER_STRUCT(TutorialState)

}  // namespace game
