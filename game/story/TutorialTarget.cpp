/*
 * Binds the settings of one highlight to their names for reflection and registers the struct,
 * which a tutorial step holds by value in its target list.
 */
#include "game/story/TutorialTarget.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void TutorialTarget::Reflect(eng::TypeBuilder<TutorialTarget>& t) {
    // A new member of the struct stays unknown to this description until it gets an entry in the
    // chain.
    t.Field("UseSpawnedPrefabAsTarget", &TutorialTarget::UseSpawnedPrefabAsTarget)
        .Field("HighlightTarget", &TutorialTarget::HighlightTarget)
        .Field("UseOverrideHighlightShape", &TutorialTarget::UseOverrideHighlightShape)
        .Field("TargetChild", &TutorialTarget::TargetChild)
        .Field("ChildIndex", &TutorialTarget::ChildIndex)
        .Field("HighlightAddedSize", &TutorialTarget::HighlightAddedSize)
        .Field("HighlightRelativePos", &TutorialTarget::HighlightRelativePos)
        .Field("UsePointer", &TutorialTarget::UsePointer)
        .Field("PointerDir", &TutorialTarget::PointerDir)
        .Field("PointerRelativePos", &TutorialTarget::PointerRelativePos)
        .Field("Interactable", &TutorialTarget::Interactable);
}

ENG_REGISTER_STRUCT(TutorialTarget)

}  // namespace game
