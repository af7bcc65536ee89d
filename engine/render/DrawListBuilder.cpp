/*
 * Gathers drawable components from the loaded scenes and flattens them into placed, coloured draw
 * commands. World things are collected per camera as items, sorted, then appended; canvas trees
 * are walked recursively and appended in visiting order, so a command's place in the list is its
 * draw order. WorldToLogical places world things and world-space canvases, ScreenToLogical the
 * screen-space ones. The builder itself holds just the logical size, but walking a canvas
 * refreshes its graphics' meshes. A caller stepping cameras itself must keep one first flag across
 * them and call AddInterface last, so the UI lands on top.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <array>

#include "engine/anim/MaterialPropertyBlock.h"
#include "engine/anim/SortingLayer.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace eng {
namespace {

// The unit of world sorting: its commands stay together and in order when items move. sequence is
// the item's index at gathering time, which settles ties between equal layer, order and z.
struct WorldItem {
    std::vector<DrawCommand> commands;  // one thing, drawn together (a world canvas holds many)
    int layer = 0;
    int order = 0;
    float z = 0.0f;
    size_t sequence = 0;
};

// A sprite's image region for normalised (u, v), v up: image pixels from the top left.
Vector2 ImageUV(const Sprite& s, float u, float v) {
    const Rect& r = s.textureRect;
    return Vector2(r.x + u * r.width, r.y + (1.0f - v) * r.height);
}

// Corners go round the perimeter, and uvs[i] belongs to corners[i]. Indices are offset by the
// vertices already present, so many quads can share one command: the second quad gets 4, 5, 6, 6,
// 7, 4.
void AddQuad(DrawCommand& c, const std::array<Vector2, 4>& corners, const Color& color,
             const std::array<Vector2, 4>& uvs) {
    const int base = static_cast<int>(c.vertices.size());
    for (int i = 0; i < 4; ++i) c.vertices.push_back(DrawVertex{corners[i], color, uvs[i]});
    for (int i : {0, 1, 2, 2, 3, 0}) c.indices.push_back(base + i);
}

// A negative id, the sign of an unknown layer name, falls back to 0 so the item still draws.
int LayerID(const std::string& name) {
    const int id = SortingLayer::NameToID(name);
    return id < 0 ? 0 : id;
}

// Rectangles that do not meet give zero size, not a negative one: x spans 0..10 and 20..30 give x0
// = 20 and x1 = max(20, 10) = 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = Mathf::Max(a.xMin(), b.xMin());
    const float y0 = Mathf::Max(a.yMin(), b.yMin());
    const float x1 = Mathf::Max(x0, Mathf::Min(a.xMax(), b.xMax()));
    const float y1 = Mathf::Max(y0, Mathf::Min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The logical-pixel box around a rectangle's four corners.
Rect LogicalBounds(RectTransform& rt, const DrawListBuilder::Projection& toLogical) {
    std::array<Vector3, 4> corners;
    rt.GetWorldCorners(corners);
    // All the corners are compared because rotation, or the y flip of the projection, can make any
    // of them the extreme one.
    Vector2 lo = toLogical(corners[0]), hi = lo;
    for (const Vector3& c : corners) {
        const Vector2 p = toLogical(c);
        lo = Vector2(Mathf::Min(lo.x, p.x), Mathf::Min(lo.y, p.y));
        hi = Vector2(Mathf::Max(hi.x, p.x), Mathf::Max(hi.y, p.y));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// The colour a sprite renderer draws in: its own, the block's "_Color" and "_Alpha", the sprite's tint.
Color RendererColor(const SpriteRenderer& r, const Sprite& sprite) {
    Color c = r.color;
    MaterialPropertyBlock block;
    r.GetPropertyBlock(block);
    // The block's values multiply the renderer's colour, so a property that is not set must be
    // skipped, not read as some default.
    if (block.HasColor("_Color")) c *= block.GetColor("_Color");
    if (block.HasFloat("_Alpha")) c.a *= block.GetFloat("_Alpha");
    return c * sprite.color;
}

// The picture to show: the block's "_MainTex" if it holds a sprite, otherwise the renderer's own.
// AddWorld still takes the quad's size from the renderer's sprite, so a swapped picture is
// stretched over the original bounds.
const Sprite* RendererImage(const SpriteRenderer& r) {
    MaterialPropertyBlock block;
    r.GetPropertyBlock(block);
    if (block.HasTexture("_MainTex")) {
        if (Sprite* t = block.GetTexture("_MainTex").get()) return t;
    }
    return r.sprite.get();
}

}  // namespace

Vector2 DrawListBuilder::WorldToLogical(const Camera& camera, const Vector3& world) const {
    const Rect view = camera.WorldViewRect();
    // A view without area would divide by zero below; its points collapse to the origin instead.
    if (view.width == 0.0f || view.height == 0.0f) return Vector2(0.0f, 0.0f);
    // World y points up and logical y down, hence the 1 - ... term. With a view from (-8, -5)
    // sized 16x10 and a 1920x1080 logical size, world (0, 2.5) lands at (960, 270).
    return Vector2((world.x - view.x) / view.width * size_.x, (1.0f - (world.y - view.y) / view.height) * size_.y);
}

Vector2 DrawListBuilder::ScreenToLogical(const Vector3& screen) const {
    const Vector2 s = Canvas::screenSize();
    if (s.x <= 0.0f || s.y <= 0.0f) return Vector2(0.0f, 0.0f);
    // Scales each axis on its own and flips y: on a 1920x1080 screen with a 960x540 logical size,
    // (480, 1080) lands at (240, 0).
    return Vector2(screen.x / s.x * size_.x, (s.y - screen.y) / s.y * size_.y);
}

DrawListBuilder::Frame DrawListBuilder::Build() const {
    Frame frame;
    // Without a runtime or render system the background stays black, and the interface is still
    // added.
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (RenderSystem* rs = rt->TrySystem<RenderSystem>()) {
            bool first = true;
            for (Camera* cam : rs->RenderOrder()) AddCamera(*cam, frame, first);
        }
    }
    AddInterface(frame.commands);
    return frame;
}

void DrawListBuilder::AddCamera(const Camera& camera, Frame& frame, bool& first) const {
    // This test comes before the first check, so a camera drawing into a texture does not use up
    // the flag and the next on-screen camera still sets the background.
    if (camera.targetTexture) return;  // render textures stay data
    if (first) {
        frame.background = camera.backgroundColor;
        frame.background.a = 1.0f;
        first = false;
    }
    AddWorld(camera, frame.commands);
}

void DrawListBuilder::AddWorld(const Camera& camera, std::vector<DrawCommand>& out) const {
    std::vector<WorldItem> items;
    auto push = [&](DrawCommand&& c, float z) {
        // The sort keys are copied out before the command is moved from.
        const int layer = c.sortingLayer, order = c.sortingOrder;
        std::vector<DrawCommand> one;
        one.push_back(std::move(c));
        items.push_back(WorldItem{std::move(one), layer, order, z, items.size()});
    };

    for (SpriteRenderer* r : FindObjectsOfType<SpriteRenderer>()) {
        if (!r->enabled() || !camera.SeesLayer(r->gameObject().layer)) continue;
        // A renderer without its own sprite is skipped even if its block supplies a picture, since
        // the sprite gives the quad its bounds and tint.
        const Sprite* sprite = r->sprite.get();
        if (!sprite) continue;
        const Sprite* image = RendererImage(*r);
        DrawCommand c;
        c.source = DrawCommand::Source::Sprite;
        c.objectName = r->gameObject().name;
        c.sortingLayer = r->drawSortingLayerID();
        c.sortingOrder = r->drawSortingOrder();
        const Rect b = sprite->bounds();
        const Transform& t = r->transform();
        // Flips mirror around the pivot, the local origin.
        const float sx = r->flipX ? -1.0f : 1.0f;
        const float sy = r->flipY ? -1.0f : 1.0f;
        // The flip is applied in local space, before the transform, so rotation and scale act on
        // the mirrored shape.
        auto corner = [&](float x, float y) { return WorldToLogical(camera, t.TransformPoint(Vector3(x * sx, y * sy, 0.0f))); };
        std::array<Vector2, 4> uvs{};
        // A sprite without an image path still draws, as a plain coloured quad with zero uvs.
        if (image && !image->imagePath.empty()) {
            c.imagePath = image->imagePath;
            uvs = {ImageUV(*image, 0, 0), ImageUV(*image, 0, 1), ImageUV(*image, 1, 1), ImageUV(*image, 1, 0)};
        }
        // Each uv stays with its corner while a flip moves the corner across the pivot, and that
        // is what mirrors the picture.
        AddQuad(c, {corner(b.xMin(), b.yMin()), corner(b.xMin(), b.yMax()), corner(b.xMax(), b.yMax()), corner(b.xMax(), b.yMin())},
                RendererColor(*r, *sprite), uvs);
        push(std::move(c), t.position().z);
    }

    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
        if (!ps->enabled() || ps->particleCount() == 0 || !camera.SeesLayer(ps->gameObject().layer)) continue;
        // The renderer beside the system says how its particles look; a disabled one hides them.
        const ParticleSystemRenderer* pr = ps->GetComponent<ParticleSystemRenderer>();
        if (pr && !pr->enabled()) continue;
        // A system without a renderer beside it draws white, untextured and at order 0.
        const Material* material = pr ? pr->material.get() : nullptr;
        const Sprite* image = material ? material->mainTextureSprite() : nullptr;
        if (image && image->imagePath.empty()) image = nullptr;
        const Color tint = material ? material->color : Color::white();
        // The flip is read as a switch at 0.5 and holds for the whole system, not for a share of
        // its particles.
        const bool mirrorX = pr && pr->flip.x >= 0.5f, mirrorY = pr && pr->flip.y >= 0.5f;
        DrawCommand c;
        c.source = DrawCommand::Source::Particle;
        c.objectName = ps->gameObject().name;
        c.sortingOrder = pr ? pr->sortingOrder : 0;
        if (image) c.imagePath = image->imagePath;
        std::array<Vector2, 4> uvs{};
        if (image) {
            // Mirroring swaps the uv edges and leaves the quad in place: with mirrorX, u0 = 1 and
            // u1 = 0, so the left corners show the image's right edge.
            const float u0 = mirrorX ? 1.0f : 0.0f, u1 = 1.0f - u0;
            const float v0 = mirrorY ? 1.0f : 0.0f, v1 = 1.0f - v0;
            uvs = {ImageUV(*image, u0, v0), ImageUV(*image, u0, v1), ImageUV(*image, u1, v1), ImageUV(*image, u1, v0)};
        }
        for (const ParticleSystem::Particle& p : ps->particles()) {
            // Half the size, because the quad is centred on the particle. The offsets are added in
            // world axes, so the quad does not turn with the system's transform.
            const float h = ps->SizeOf(p) * 0.5f;
            auto at = [&](float dx, float dy) { return WorldToLogical(camera, p.position + Vector3(dx, dy, 0.0f)); };
            AddQuad(c, {at(-h, -h), at(-h, h), at(h, h), at(h, -h)}, ps->ColorOf(p) * tint, uvs);
        }
        // The whole system is one item placed by its transform's z; the particles' own z does not
        // affect sorting.
        push(std::move(c), ps->transform().position().z);
    }

    // A mesh renderer whose material shows a sprite draws it as a quad of the sprite's size.
    for (MeshRenderer* mr : FindObjectsOfType<MeshRenderer>()) {
        if (!mr->isDrawn() || !camera.SeesLayer(mr->gameObject().layer)) continue;
        const Material* material = mr->material.get();
        const Sprite* image = material ? material->mainTextureSprite() : nullptr;
        if (!image) continue;
        DrawCommand c;
        c.source = DrawCommand::Source::Sprite;
        c.objectName = mr->gameObject().name;
        // No sorting layer is set here, so these quads sort in layer 0.
        c.sortingOrder = mr->sortingOrder;
        std::array<Vector2, 4> uvs{};
        if (!image->imagePath.empty()) {
            c.imagePath = image->imagePath;
            uvs = {ImageUV(*image, 0, 0), ImageUV(*image, 0, 1), ImageUV(*image, 1, 1), ImageUV(*image, 1, 0)};
        }
        const Rect b = image->bounds();
        const Transform& t = mr->transform();
        auto corner = [&](float x, float y) { return WorldToLogical(camera, t.TransformPoint(Vector3(x, y, 0.0f))); };
        AddQuad(c, {corner(b.xMin(), b.yMin()), corner(b.xMin(), b.yMax()), corner(b.xMax(), b.yMax()), corner(b.xMax(), b.yMin())},
                material->color * image->color, uvs);
        push(std::move(c), t.position().z);
    }

    for (LineRenderer* line : FindObjectsOfType<LineRenderer>()) {
        const int n = line->positionCount();
        if (!line->enabled() || n < 2 || !camera.SeesLayer(line->gameObject().layer)) continue;
        DrawCommand c;
        c.source = DrawCommand::Source::Line;
        c.objectName = line->gameObject().name;
        c.sortingLayer = LayerID(line->sortingLayerName);
        c.sortingOrder = line->sortingOrder;
        // Fraction of the way from first point to last, by index and not by distance: with 4
        // points, 0, 1/3, 2/3 and 1. The n < 2 check above keeps the divisor from being zero.
        auto along = [&](int i) { return static_cast<float>(i) / static_cast<float>(n - 1); };
        // A loop has one more segment, from point n - 1 back to point 0.
        const int segments = line->loop ? n : n - 1;
        for (int i = 0; i < segments; ++i) {
            const int j = (i + 1) % n;
            const Vector3 a = line->WorldPosition(i), b = line->WorldPosition(j);
            // The closing segment ends at point 0, where along would give 0. Using 1 keeps the end
            // width and colour along it instead of running back to the start values.
            const float ta = along(i), tb = j == 0 ? 1.0f : along(j);
            // Halved because the ribbon reaches this far to either side of the line: widths 1 to 3
            // at ta = 0.5 give 2, so 1 on each side.
            const float wa = Mathf::Lerp(line->startWidth, line->endWidth, ta) * line->widthMultiplier * 0.5f;
            const float wb = Mathf::Lerp(line->startWidth, line->endWidth, tb) * line->widthMultiplier * 0.5f;
            const Color ca = Color::Lerp(line->startColor, line->endColor, ta);
            const Color cb = Color::Lerp(line->startColor, line->endColor, tb);
            Vector3 d = b - a;
            // Length and normal are taken in the XY plane. Points that coincide there, even at
            // different z, give no direction and would divide by zero, so the segment is dropped.
            const float len = Mathf::Sqrt(d.x * d.x + d.y * d.y);
            if (len == 0.0f) continue;
            const Vector3 nrm(-d.y / len, d.x / len, 0.0f);
            // Neighbouring segments share no vertices, since each is widened along its own normal.
            const int base = static_cast<int>(c.vertices.size());
            c.vertices.push_back(DrawVertex{WorldToLogical(camera, a - nrm * wa), ca, {}});
            c.vertices.push_back(DrawVertex{WorldToLogical(camera, a + nrm * wa), ca, {}});
            c.vertices.push_back(DrawVertex{WorldToLogical(camera, b + nrm * wb), cb, {}});
            c.vertices.push_back(DrawVertex{WorldToLogical(camera, b - nrm * wb), cb, {}});
            for (int k : {0, 1, 2, 2, 3, 0}) c.indices.push_back(base + k);
        }
        // A line whose points all coincide in XY has produced no triangles and adds no item.
        if (!c.indices.empty()) push(std::move(c), line->transform().position().z);
    }

    // World-space canvases sort among the sprites by their own layer and order.
    if (UISystem* ui = UISystem::TryGet()) {
        const Vector2 view = camera.WorldViewRect().size();
        // Logical pixels per world unit, used for text sizes: 1080 pixels over a view 10 units
        // high gives 108.
        const float pixelsPerUnit = view.y > 0.0f ? size_.y / view.y : 0.0f;
        const Projection toLogical = [&](const Vector3& w) { return WorldToLogical(camera, w); };
        for (Canvas* c : ui->canvases()) {
            // Nested canvases are left out here because the walk from their root reaches them as
            // children.
            if (!c->isActiveAndEnabled() || c->renderMode != RenderMode::WorldSpace || !c->isRootCanvas()) continue;
            if (!camera.SeesLayer(c->gameObject().layer)) continue;
            WorldItem item;
            item.layer = LayerID(c->sortingLayerName);
            item.order = c->sortingOrder;
            item.z = c->transform().position().z;
            item.sequence = items.size();
            AddCanvasTree(*c, toLogical, pixelsPerUnit, item.commands);
            // AddCanvasTree stamps the canvas's render order; replace it so the commands report
            // the layer and order they are sorted by here.
            for (DrawCommand& d : item.commands) {
                d.sortingLayer = item.layer;
                d.sortingOrder = item.order;
            }
            if (!item.commands.empty()) items.push_back(std::move(item));
        }
    }

    // Layer outranks order and order outranks z: an item in layer 1 at order 0 draws after one in
    // layer 0 at order 50.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther from the camera first
        return a.sequence < b.sequence;
    });
    for (WorldItem& item : items) {
        for (DrawCommand& c : item.commands) out.push_back(std::move(c));
    }
}

void DrawListBuilder::AddInterface(std::vector<DrawCommand>& out) const {
    UISystem* ui = UISystem::TryGet();
    if (!ui) return;
    // Each root canvas, and each nested one that sorts on its own, draws as one group.
    std::vector<Canvas*> groups;
    for (Canvas* c : ui->canvases()) {
        if (!c->isActiveAndEnabled() || c->renderMode == RenderMode::WorldSpace) continue;
        if (c->isRootCanvas() || c->overrideSorting) groups.push_back(c);
    }
    // The sort must be stable: canvases with equal render order keep the order in which the UI
    // system lists them.
    std::stable_sort(groups.begin(), groups.end(), [](Canvas* a, Canvas* b) { return a->renderOrder() < b->renderOrder(); });

    const Vector2 screen = Canvas::screenSize();
    // The lower bound of 1 avoids dividing by a zero screen height. A 540-pixel logical height on
    // a 1080-pixel screen gives 0.5.
    const float pixelsPerUnit = size_.y / Mathf::Max(1.0f, screen.y);
    const Projection toLogical = [this](const Vector3& p) { return ScreenToLogical(p); };
    for (Canvas* group : groups) AddCanvasTree(*group, toLogical, pixelsPerUnit, out);
}

void DrawListBuilder::AddCanvasTree(const Canvas& group, const Projection& toLogical, float pixelsPerUnit,
                                    std::vector<DrawCommand>& out) const {
    const int order = group.renderOrder();
    // An object's graphics are added before its children's, so children draw over their parents.
    // clipped and clip are passed by value: a mask changes them for its own subtree and leaves
    // siblings alone. The lambda receives itself as self in order to recurse.
    auto visit = [&](auto& self, const GameObject& obj, bool clipped, Rect clip, bool top) -> void {
        // An inactive object ends the walk for its whole subtree.
        if (!obj.activeInHierarchy()) return;
        // The group's own object is exempt: a nested canvas that overrides sorting would otherwise
        // stop at its own root and draw nothing.
        if (!top) {
            for (Canvas* c : obj.GetComponents<Canvas>()) {
                if (c->enabled() && c->overrideSorting) return;  // drawn as its own group
            }
        }
        Mask* mask = obj.GetComponent<Mask>();
        const bool masking = mask && mask->enabled();
        for (Graphic* g : obj.GetComponents<Graphic>()) {
            if (!g->isDrawn()) continue;
            // A hidden mask graphic is skipped, but the mask still clips the children further
            // down.
            if (masking && !mask->showMaskGraphic) continue;
            DrawCommand c;
            c.objectName = obj.name;
            c.sortingOrder = order;
            c.clipped = clipped;
            // This is the clip inherited from ancestors; the object's own mask is applied after
            // this loop, so it does not cut its own graphics.
            c.clip = clip;
            if (auto* text = dynamic_cast<Text*>(g)) {
                RectTransform* rt = g->rectTransform();
                if (!rt || text->text().empty()) continue;
                // The box is aligned to the screen, so a rotated label is laid out in its bounding
                // box.
                const Rect r = LogicalBounds(*rt, toLogical);
                c.kind = DrawCommand::Kind::Text;
                c.source = DrawCommand::Source::Label;
                c.rect = r;
                c.text = text->text();
                c.richText = text->supportRichText();
                // Abs keeps the size positive under a mirrored transform. At scale 1 and 0.5
                // pixels per unit, a font size of 24 becomes 12.
                const float scale = Mathf::Abs(g->transform().lossyScale().y) * pixelsPerUnit;
                c.textScale = scale;
                c.fontSize = Mathf::Max(1, Mathf::RoundToInt(static_cast<float>(text->fontSize()) * scale));
                c.fontStyle = text->fontStyle();
                c.alignment = text->alignment();
                c.wrap = text->horizontalOverflow == Text::HorizontalWrapMode::Wrap;
                c.lineSpacing = text->lineSpacing();
                c.color = g->effectiveColor();
                out.push_back(std::move(c));
                continue;
            }
            // The geometry must be brought up to date before mesh() is read.
            g->UpdateGeometry();
            const VertexHelper& mesh = g->mesh();
            if (mesh.currentIndexCount() == 0) continue;
            c.source = DrawCommand::Source::Graphic;
            // The fade colour and the alpha inherited from canvas groups are multiplied in here,
            // onto the vertex colours; text above takes effectiveColor instead.
            Color tint = g->crossFadeColor();
            tint.a *= CanvasGroup::InheritedAlpha(obj);
            const Sprite* sprite = nullptr;
            if (auto* image = dynamic_cast<Image*>(g)) sprite = image->activeSprite();
            if (sprite) {
                tint *= sprite->color;
                if (!sprite->imagePath.empty()) c.imagePath = sprite->imagePath;
            }
            const Transform& t = g->transform();
            for (const UIVertex& v : mesh.vertices()) {
                DrawVertex dv;
                dv.position = toLogical(t.TransformPoint(v.position));
                dv.color = static_cast<Color>(v.color) * tint;
                // A non-empty path implies a sprite, since the path is set from one just above, so
                // the dereference holds.
                if (!c.imagePath.empty()) dv.uv = ImageUV(*sprite, v.uv0.x, v.uv0.y);
                c.vertices.push_back(dv);
            }
            c.indices = mesh.indices();
            out.push_back(std::move(c));
        }
        // Masks clip what is under them to their rectangle.
        RectMask2D* rectMask = obj.GetComponent<RectMask2D>();
        if (masking || (rectMask && rectMask->enabled())) {
            if (RectTransform* rt = RectTransform::Of(obj)) {
                const Rect r = LogicalBounds(*rt, toLogical);
                // Nested masks narrow the area: a clip spanning x 0..100 and a mask at 50..200
                // leave 50..100.
                clip = clipped ? Intersect(clip, r) : r;
                clipped = true;
            }
        }
        for (const auto& child : obj.children()) self(self, *child, clipped, clip, false);
    };
    visit(visit, group.gameObject(), false, Rect(), true);
}

}  // namespace eng
