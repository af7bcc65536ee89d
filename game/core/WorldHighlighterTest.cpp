/*
 * Places a UI rectangle over a world object once, by turning the object's viewport position into
 * canvas units. Awake gathers the references and the centre offset that Start then needs.
 */
#include "game/core/WorldHighlighterTest.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

void WorldHighlighterTest::Awake() {
    // Awake replaces any camera set in content with the main camera.
    mainCam = eng::Ref<eng::Camera>(eng::Camera::main());
    if (canvasRect) uiOffset = canvasRect->rect().size() * 0.5f;
    _thisRect = eng::Ref<eng::RectTransform>(GetComponent<eng::RectTransform>());
}

void WorldHighlighterTest::Start() {
    if (!mainCam || !canvasRect || !HighlightTarget || !_thisRect) {
        eng::Log::Warning("WorldHighlighterTest: needs a main camera, a canvas rectangle, a target and its own rectangle");
        return;
    }
    const eng::Vector3 viewport = mainCam->WorldToViewportPoint(HighlightTarget->transform().position());
    const eng::Vector2 size = canvasRect->rect().size();
    // Viewport coordinates run from 0 to 1 from a corner, while local positions count from the
    // centre: on a 1920 by 1080 canvas (0.75, 0.5) becomes (480, 0).
    const eng::Vector2 place{viewport.x * size.x - uiOffset.x, viewport.y * size.y - uiOffset.y};
    transform().SetLocalPosition(eng::Vector3(place.x, place.y, 0.0f));
}

void WorldHighlighterTest::Reflect(eng::TypeBuilder<WorldHighlighterTest>& b) {
    b.Field("canvasRect", &WorldHighlighterTest::canvasRect)
        .Field("mainCam", &WorldHighlighterTest::mainCam)
        .Field("HighlightTarget", &WorldHighlighterTest::HighlightTarget)
        .Field("uiOffset", &WorldHighlighterTest::uiOffset);
}

ENG_REGISTER(WorldHighlighterTest, eng::Behaviour)

}  // namespace game
