#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A developer's test of placing a screen rectangle over an object of the world: at its
// first frame its rectangle moves over HighlightTarget as the main camera sees it.
class WorldHighlighterTest : public eng::Behaviour {
public:
    eng::Ref<eng::RectTransform> canvasRect;
    eng::Ref<eng::Camera> mainCam;
    eng::Ref<eng::GameObject> HighlightTarget;
    // Half the canvas size: canvas positions are counted from its centre.
    eng::Vector2 uiOffset;

    void Awake() override;
    void Start() override;

    static void Reflect(eng::TypeBuilder<WorldHighlighterTest>& b);

private:
    eng::Ref<eng::RectTransform> _thisRect;
};

}  // namespace game
