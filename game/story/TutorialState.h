#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/story/TutorialDialogPosition.h"
#include "game/story/TutorialTarget.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One step of a tutorial: its text and portrait, the backdrop, the targets it frames, and
// how it is passed (next button, a tap on a framed button, or by itself).
struct TutorialState {
    // The canvas the step points into: its scaling is copied to the overlay, and world
    // targets are placed in its rectangle.
    eng::Ref<eng::Canvas> TargetCanvas;
    bool BlockRaycast = true;  // show the full-screen tap blocker during the step
    std::string StateDescription;
    float Delay = 0.0f;
    bool AutoAdvance = false;
    bool DarkenBackground = false;
    bool UseNextButton = false;
    bool UseCharacterSprite = false;
    eng::AssetRef<eng::Sprite> CharacterSprite;
    TutorialDialogPosition DescriptionPosition = TutorialDialogPosition::Top;
    std::vector<TutorialTarget> TutorialTargetList;
    eng::EventList<> OnStateEnter;
    eng::EventList<> OnStateExit;

    static void Reflect(eng::TypeBuilder<TutorialState>& t);
};

}  // namespace game
