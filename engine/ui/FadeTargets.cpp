/*
 * Reads and writes the alpha and colour by forwarding to the graphic or group; changing a
 * graphic's alpha copies its colour and sets it back through SetColor, so its mesh is marked for
 * rebuild.
 */
#include "engine/ui/FadeTargets.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

float FadeTargets::GetAlpha(const Graphic& g) { return g.color().a; }

void FadeTargets::SetAlpha(Graphic& g, float alpha) {
    Color c = g.color();
    c.a = alpha;
    g.SetColor(c);
}

Color FadeTargets::GetColor(const Graphic& g) { return g.color(); }
void FadeTargets::SetColor(Graphic& g, const Color& c) { g.SetColor(c); }
float FadeTargets::GetAlpha(const CanvasGroup& group) { return group.alpha(); }
void FadeTargets::SetAlpha(CanvasGroup& group, float alpha) { group.SetAlpha(alpha); }

}  // namespace eng
