#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/story/PointerDirection.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One highlight of a tutorial step: what is framed, how the frame is sized and offset, and
// whether a pointer shows and a tap on the frame presses the framed button.
struct TutorialTarget {
    bool UseSpawnedPrefabAsTarget = false;  // frame the object the tutorial spawned
    eng::Ref<eng::GameObject> HighlightTarget;
    bool UseOverrideHighlightShape = false;
    bool TargetChild = false;
    int ChildIndex = 0;  // with TargetChild: the first active child from this index on
    eng::Vector2 HighlightAddedSize;
    eng::Vector2 HighlightRelativePos;
    bool UsePointer = false;
    PointerDirection PointerDir = PointerDirection::Up;
    eng::Vector2 PointerRelativePos;
    bool Interactable = false;

    static void Reflect(eng::TypeBuilder<TutorialTarget>& t);
};

}  // namespace game
