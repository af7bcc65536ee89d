#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

// How the story boards (achievements, journal) open and close: the dimming background fades
// in over one step while the panel unrolls downwards in the next; closing rolls the panel up,
// fades the background out and then switches the canvas off. Each part is optional.
class BoardAnimation {
public:
    static constexpr float kStep = 0.2f;

    static void Open(eng::Canvas* canvas, eng::Image* background, eng::RectTransform* panel);
    // Nothing is switched off once the owner is gone.
    static void Close(const eng::Ref<eng::Object>& owner, const eng::Ref<eng::Canvas>& canvas,
                      const eng::Ref<eng::Image>& background, eng::RectTransform* panel);
};

}  // namespace game
