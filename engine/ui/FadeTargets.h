#pragma once
#include "engine/core/Color.h"

namespace eng {

class CanvasGroup;
class Graphic;

// The values a tween's fade and colour shortcuts animate on UI objects. The tween
// engine reads and writes through these (and uses the graphic or group itself as
// the tween's target), so it needs nothing else from the UI:
//   Fade(Image/Text)   -> GetAlpha / SetAlpha of the graphic's own colour
//   Color(Image/Text)  -> GetColor / SetColor
//   Fade(CanvasGroup)  -> GetAlpha / SetAlpha of the group
// These are the graphic's colour, not its cross-fade colour: tweens and cross-fades
// are separate and multiply in what is drawn.
class FadeTargets {
public:
    static float GetAlpha(const Graphic& g);
    // Keeps rgb.
    static void SetAlpha(Graphic& g, float alpha);
    static Color GetColor(const Graphic& g);
    static void SetColor(Graphic& g, const Color& c);
    static float GetAlpha(const CanvasGroup& group);
    // Kept within 0..1 by the group.
    static void SetAlpha(CanvasGroup& group, float alpha);
};

}  // namespace eng
