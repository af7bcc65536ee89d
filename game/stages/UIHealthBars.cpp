/*
 * Draws the listed health bars into a single UI mesh. Update marks the mesh dirty each frame, and
 * the rebuild runs OnPopulateMesh, which projects each bar's world position through Cam and passes
 * it down to DrawHealthBarScreen. That adds one background quad and, if there is health left, one
 * fill quad. The steps share _canvasSize, which OnPopulateMesh must set before the first bar is
 * drawn because it turns viewport positions into canvas units.
 */
#include "game/stages/UIHealthBars.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/LayerMask.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/stages/HealthBar.h"

namespace game {

void UIHealthBars::Awake() {
    eng::MaskableGraphic::Awake();
    InitArrays();
    // The graphic takes no pointer hits, so the bars do not block the UI beneath them.
    raycastTarget = false;
}

void UIHealthBars::Update() { SetVerticesDirty(); }

void UIHealthBars::InitArrays() {
    const size_t bars = HealthBar::Active.size();
    // The last test forces a first allocation when no bar is listed, as 0 >= 0 would otherwise
    // pass. No bars gives 64 quads, 70 bars give 70.
    if (_quads_bg.size() >= bars && _quads_fg.size() >= bars && !_quads_bg.empty()) return;
    const size_t size = std::max(static_cast<size_t>(kMinBars), bars);
    _quads_bg.assign(size, Quad{});
    _quads_fg.assign(size, Quad{});
}

void UIHealthBars::OnPopulateMesh(eng::VertexHelper& vh) {
    // The nearest canvas even when disabled: a blinded knight disables this one to hide the bars.
    eng::Canvas* canvas = gameObject().GetComponentInParent<eng::Canvas>(true);
    if (!canvas || !canvas->enabled()) return;
    // Cleared before the camera test, so a camera that does not see the Enemy layer yields an
    // empty mesh.
    vh.Clear();
    const int enemyLayer = eng::LayerMask::NameToLayer("Enemy");
    if (!Cam || !Cam->SeesLayer(enemyLayer)) return;
    InitArrays();
    const eng::RectTransform* rect = canvas->gameObject().GetComponent<eng::RectTransform>();
    _canvasSize = rect ? eng::Vector2(rect->rect().width, rect->rect().height) : canvas->canvasSize();
    int index = 0;
    for (const eng::Ref<HealthBar>& ref : HealthBar::Active) {
        const HealthBar* bar = ref.get();
        if (!bar) continue;
        const eng::Vector3 world =
            bar->transform().position() + eng::Vector3(bar->HealthBarXOffset, bar->HealthBarYOffset, 0.0f);
        DrawHealthBarWorld(vh, index, world, bar->HealthPercentage(), bar->HealthBarWidth, bar->HealthBarColor(),
                           bar->HealthBarAlpha());
        // Advances only for live bars, so the quads in use stay packed without gaps.
        ++index;
    }
}

void UIHealthBars::DrawHealthBarWorld(eng::VertexHelper& vh, int index, const eng::Vector3& world, float fill,
                                      float width, const eng::Color& color, float alpha) {
    if (!Cam) return;
    const eng::Vector3 viewport = Cam->WorldToViewportPoint(world);
    DrawHealthBarScreen(vh, index, eng::Vector2(viewport.x, viewport.y), fill, width, color, alpha);
}

void UIHealthBars::DrawHealthBarScreen(eng::VertexHelper& vh, int index, eng::Vector2 viewport, float fill,
                                       float width, const eng::Color& color, float alpha) {
    if (index < 0) return;
    // The index may lie past what InitArrays made; both arrays grow together because the capacity
    // check reads only one of them.
    if (static_cast<size_t>(index) >= _quads_bg.size()) {
        _quads_bg.resize(static_cast<size_t>(index) + 1, Quad{});
        _quads_fg.resize(static_cast<size_t>(index) + 1, Quad{});
    }
    const eng::Vector2 c(_canvasSize.x * viewport.x, _canvasSize.y * viewport.y);
    // Integer division: a Height of 8 or 9 both give 4, so the bar is 8 high.
    const float h = static_cast<float>(Height / 2);
    const float half = width / 2.0f;
    // Order is bottom left, bottom right, top right, top left. With width 100 and h 4 the x
    // offsets are -50, 40, 50 and -40, so the top edge sits 10 to the right of the bottom one.
    const std::array<eng::Vector2, 4> b = {
        c + eng::Vector2(-half, -h),
        c + eng::Vector2(half - kSlant, -h),
        c + eng::Vector2(half, h),
        c + eng::Vector2(-half + kSlant, h),
    };
    FillQuad(_quads_bg[static_cast<size_t>(index)], b,
             eng::Color32(eng::Color(Background.r, Background.g, Background.b, alpha)));
    vh.AddUIVertexQuad(_quads_bg[static_cast<size_t>(index)]);
    // Written as a negation so that NaN stops here too; an empty bar keeps only its background.
    if (!(fill > 0.0f)) return;

    const float border = static_cast<float>(Border);
    const eng::Vector2 f0 = b[0] + eng::Vector2(border, border);
    const eng::Vector2 f3 = b[3] + eng::Vector2(border, -border);
    const eng::Vector2 r1 = b[1] + eng::Vector2(-border, border);
    const eng::Vector2 r2 = b[2] + eng::Vector2(-border, -border);
    // Only the right-hand corners move, each along its own inset edge, which keeps the slant at
    // every fill. With width 100 and Border 2 the bottom edge runs from -48 to 38 and the top from
    // -38 to 48; a fill of 0.5 cuts them at -5 and 5.
    const eng::Vector2 f1(f0.x + (r1.x - f0.x) * fill, r1.y);
    const eng::Vector2 f2(f3.x + (r2.x - f3.x) * fill, r2.y);
    FillQuad(_quads_fg[static_cast<size_t>(index)], {f0, f1, f2, f3},
             eng::Color32(eng::Color(color.r, color.g, color.b, alpha)));
    vh.AddUIVertexQuad(_quads_fg[static_cast<size_t>(index)]);
}

void UIHealthBars::FillQuad(Quad& quad, const std::array<eng::Vector2, 4>& corners, const eng::Color32& color) {
    for (size_t i = 0; i < 4; ++i) {
        quad[i].position = eng::Vector3(corners[i].x, corners[i].y, 0.0f);
        quad[i].color = color;
    }
}

float UIHealthBars::preferredWidth() const { return eng::Canvas::screenSize().x; }

float UIHealthBars::preferredHeight() const { return eng::Canvas::screenSize().y; }

void UIHealthBars::Reflect(eng::TypeBuilder<UIHealthBars>& t) {
    t.Field("Height", &UIHealthBars::Height)
        .Field("Border", &UIHealthBars::Border)
        .Field("Background", &UIHealthBars::Background)
        .Field("Cam", &UIHealthBars::Cam);
}

ENG_REGISTER(UIHealthBars, eng::MaskableGraphic)

}  // namespace game
