#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Singleton.h"

namespace game {

// A single authored highlight: when enabled it frames TargetRectTransform and lifts the
// target above the tutorial canvas, with the pointer beside the frame.
class TutorialManager : public Singleton<TutorialManager> {
public:
    eng::Ref<eng::Canvas> TutorialCanvas;
    eng::Ref<eng::RectTransform> Pointer;
    eng::Vector3 PointerRelativePos;
    eng::Vector2 HighlightAddedSize;
    eng::Ref<eng::RectTransform> Highlighter;
    eng::Ref<eng::Transform> TargetTransform;
    eng::Ref<eng::RectTransform> TargetRectTransform;

    void OnEnable() override;

    static void Reflect(eng::TypeBuilder<TutorialManager>& b);

private:
    eng::Routine Place();
};

}  // namespace game
