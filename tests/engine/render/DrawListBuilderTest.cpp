/*
 * Checks the draw commands a DrawListBuilder produces from a live scene: their order, vertex
 * positions in screen pixels, colours, image coordinates and clipping. The fixture provides a main
 * camera and two sorting layers, and its helpers place sprites, fetch the world or the interface
 * list and reduce a list to object names for order checks. Plain world objects can be listed
 * straight after they are placed, while canvases need a frame first to be laid out and meshed.
 * Expected screen heights count down from the top, so world and canvas heights appear flipped in
 * the numbers. The last test calls the builder from inside the render step instead, once per
 * camera.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/MaterialPropertyBlock.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// A camera at the origin with orthographic size 5 over a 1920 x 1080 screen sees 17.78 x 10
// world units, so one unit is 108 pixels and the world origin is the screen's centre
// (960, 540 from the top).
class DrawList : public eng::testing::UiFixture {
protected:
    static constexpr Vector2 kScreen{1920.0f, 1080.0f};

    DrawList() {
        // Layers sort in the order listed, so Character draws over Default. EXPECT is used because
        // googletest's ASSERT macros cannot return from a constructor.
        EXPECT_TRUE(Settings::LoadFromText(R"({"sortingLayers": ["Default", "Character"]})"));
        GameObject* cam = MakeObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        camera = cam->AddComponent<Camera>();
    }
    // Settings is reached through static calls, so without the reset these layers would carry over
    // into later tests.
    ~DrawList() override { Settings::Reset(); }

    // Renderers and materials keep bare pointers to sprites, so the fixture owns them. Each sprite
    // has its own allocation, which keeps earlier references valid when the vector grows.
    Sprite& NewSprite(Vector2 size, Vector2 pivot, Color color = Color::white()) {
        auto s = std::make_unique<Sprite>();
        s->size = size;
        s->pivot = pivot;
        s->color = color;
        sprites.push_back(std::move(s));
        return *sprites.back();
    }
    // Returns the renderer so that a test can set its order, layer or enabled state in the same
    // statement.
    SpriteRenderer* Put(const std::string& name, Sprite& sprite, Vector3 at) {
        GameObject* g = MakeObject(name);
        g->transform().SetPosition(at);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = &sprite;
        return r;
    }
    // Runs no frame: the list reflects the scene as it stands at the call, including changes made
    // just before.
    std::vector<DrawCommand> World() const {
        std::vector<DrawCommand> out;
        DrawListBuilder(kScreen).AddWorld(*camera, out);
        return out;
    }
    std::vector<DrawCommand> Interface() {
        Step();  // the UI pass places canvases and builds meshes
        std::vector<DrawCommand> out;
        DrawListBuilder(kScreen).AddInterface(out);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<DrawCommand>& list) {
        std::vector<std::string> out;
        for (const DrawCommand& c : list) out.push_back(c.objectName);
        return out;
    }
    // The ASSERT guards the indexing below, but it returns from this helper only; the calling test
    // carries on. Positions may differ by a hundredth of a pixel.
    static void ExpectCorner(const DrawCommand& c, int i, float x, float y) {
        ASSERT_LT(i, static_cast<int>(c.vertices.size()));
        EXPECT_NEAR(c.vertices[i].position.x, x, 0.01f) << c.objectName << " corner " << i;
        EXPECT_NEAR(c.vertices[i].position.y, y, 0.01f) << c.objectName << " corner " << i;
    }

    Camera* camera = nullptr;
    std::vector<std::unique_ptr<Sprite>> sprites;
};

TEST_F(DrawList, WorldSortsByLayerThenOrderThenFartherFirst) {
    Sprite& s = NewSprite(Vector2(1, 1), Vector2(0.5f, 0.5f));
    // Keeps the default order yet must come last: the layer is compared before the order, so even
    // Front's 5 does not beat it.
    Put("Hero", s, Vector3(0, 0, 0))->SetSortingLayerName("Character");
    Put("Front", s, Vector3(0, 0, 0))->sortingOrder = 5;
    Put("Back", s, Vector3(0, 0, 0))->sortingOrder = 1;
    Put("Near", s, Vector3(0, 0, 0))->sortingOrder = 3;
    // Shares order 3 with Near but is 12 units from the camera instead of 10, so it draws first
    // although it was created later.
    Put("Far", s, Vector3(0, 0, 2))->sortingOrder = 3;
    Put("Hidden", s, Vector3(0, 0, 0))->SetEnabled(false);

    EXPECT_EQ(Names(World()), (std::vector<std::string>{"Back", "Far", "Near", "Front", "Hero"}));
}

TEST_F(DrawList, SpriteCornersFollowSizePivotAndPosition) {
    // Size 2 x 1 around its centre at (1, 1): x 0..2, y 0.5..1.5.
    Put("Box", NewSprite(Vector2(2, 1), Vector2(0.5f, 0.5f)), Vector3(1, 1, 0));
    const auto list = World();
    ASSERT_EQ(list.size(), 1u);
    // Two triangles share the diagonal from corner 0 to corner 2. The corner numbering, clockwise
    // on screen from the lower left, is what the other corner checks rely on.
    ASSERT_EQ(list[0].indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // World (0, 0.5) becomes 960 + 0 * 108 and 540 - 0.5 * 108 = 486; the opposite corner (2, 1.5)
    // becomes 960 + 216 = 1176 and 540 - 162 = 378.
    ExpectCorner(list[0], 0, 960, 486);   // lower left
    ExpectCorner(list[0], 1, 960, 378);   // upper left
    ExpectCorner(list[0], 2, 1176, 378);  // upper right
    ExpectCorner(list[0], 3, 1176, 486);  // lower right
}

TEST_F(DrawList, FlipXMirrorsAroundThePivot) {
    // Pivot at the left edge: unflipped x 0..2, flipped x -2..0.
    SpriteRenderer* r = Put("Knight", NewSprite(Vector2(2, 1), Vector2(0, 0.5f)), Vector3(0, 0, 0));
    r->flipX = true;
    const auto list = World();
    ASSERT_EQ(list.size(), 1u);
    // Corner 0 lies on the pivot's edge and keeps its x. Corner 2 goes from x 2 to -2, so 960 -
    // 216 = 744. Vertices keep their numbers when mirrored, so corner 0 is now the lower right
    // one.
    ExpectCorner(list[0], 0, 960, 594);
    ExpectCorner(list[0], 2, 744, 486);
}

TEST_F(DrawList, CameraPositionAndSizeMoveAndScaleTheWorld) {
    Put("Box", NewSprite(Vector2(2, 2), Vector2(0.5f, 0.5f)), Vector3(0, 0, 0));
    // Where a virtual camera left the main camera: two units right, twice the view.
    camera->transform().SetPosition(Vector3(2, 0, -10));
    camera->orthographicSize = 10.0f;  // 54 pixels per unit
    const auto list = World();
    ASSERT_EQ(list.size(), 1u);
    // The box spans x -1..1, which is -3..-1 seen from a camera at x 2. The bottom edge has the
    // larger y because screen y grows downward.
    ExpectCorner(list[0], 0, 960 - 3 * 54, 540 + 54);
    ExpectCorner(list[0], 2, 960 - 1 * 54, 540 - 54);
}

TEST_F(DrawList, ColourIsTheRenderersTimesBlockOverridesTimesTheSpriteTint) {
    SpriteRenderer* r = Put("Slime", NewSprite(Vector2(1, 1), Vector2(0.5f, 0.5f), Color(1, 0.5f, 1, 1)), Vector3(0, 0, 0));
    r->color = Color(1, 1, 0.5f, 1);
    // Each factor lowers a different channel, so a missing one would show: the block gives red 0.5
    // and alpha 0.25, the sprite green 0.5, the renderer blue 0.5. Blue surviving shows that the
    // block's colour multiplies the renderer's rather than replacing it.
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0.5f, 1, 1, 1));
    block.SetFloat("_Alpha", 0.25f);
    r->SetPropertyBlock(block);
    const auto list = World();
    ASSERT_EQ(list.size(), 1u);
    const Color c = list[0].vertices[0].color;
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
}

TEST_F(DrawList, ImageSpritesMapToTheirRegionFromTheTopLeftAndSwapWhenFlipped) {
    Sprite& s = NewSprite(Vector2(1, 1), Vector2(0.5f, 0.5f));
    s.imagePath = "atlas.png";
    // Left 64, top 32, 16 wide and 8 high, so the region ends at x 80 and y 40. The expected
    // coordinates are image pixels, not fractions from 0 to 1.
    s.textureRect = Rect(64, 32, 16, 8);
    SpriteRenderer* r = Put("Icon", s, Vector3(0, 0, 0));
    auto list = World();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].imagePath, "atlas.png");
    EXPECT_FLOAT_EQ(list[0].vertices[0].uv.x, 64);  // lower left of the sprite: bottom of the region
    EXPECT_FLOAT_EQ(list[0].vertices[0].uv.y, 40);
    EXPECT_FLOAT_EQ(list[0].vertices[2].uv.x, 80);
    EXPECT_FLOAT_EQ(list[0].vertices[2].uv.y, 32);
    r->flipX = true;
    list = World();
    // The lower-left corner of the region now sits at the right.
    EXPECT_NEAR(list[0].vertices[0].position.x, 960 + 54, 0.01f);
    // Flipping moves the vertex and leaves its image coordinate alone, which is what mirrors the
    // picture.
    EXPECT_FLOAT_EQ(list[0].vertices[0].uv.x, 64);
}

TEST_F(DrawList, CulledLayersAreLeftOut) {
    Sprite& s = NewSprite(Vector2(1, 1), Vector2(0.5f, 0.5f));
    Put("Seen", s, Vector3(0, 0, 0));
    Put("Unseen", s, Vector3(0, 0, 0))->gameObject().layer = 8;
    // The mask holds one bit per layer; clearing bit 8 hides that layer and leaves the rest
    // visible.
    camera->cullingMask = ~(1 << 8);
    EXPECT_EQ(Names(World()), (std::vector<std::string>{"Seen"}));
}

TEST_F(DrawList, LinesBecomeQuadsAsWideAsTheirWidth) {
    GameObject* g = MakeObject("Beam");
    auto* line = g->AddComponent<LineRenderer>();
    const std::vector<Vector3> points{Vector3(0, 0, 0), Vector3(2, 0, 0)};
    line->SetPositions(points);
    line->startWidth = line->endWidth = 1.0f;
    const auto list = World();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].source, DrawCommand::Source::Line);
    // Width 1 is 108 pixels, half on each side of the line at y 540: 594 below and 486 above. The
    // corners are numbered as for sprites, with the line's start on the left.
    ExpectCorner(list[0], 0, 960, 594);
    ExpectCorner(list[0], 1, 960, 486);
    ExpectCorner(list[0], 2, 1176, 486);
    ExpectCorner(list[0], 3, 1176, 594);
}

TEST_F(DrawList, ParticlesAreSquaresOfTheirSize) {
    GameObject* g = MakeObject("Sparks");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.startSize = 0.5f;
    // Both particles go into one command, four vertices each. No frame runs before the list is
    // built, and only differences between corners are compared, so the spawn position does not
    // matter: 0.5 * 108 = 54.
    ps->Emit(2);
    const auto list = World();
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0].vertices.size(), 8u);
    EXPECT_NEAR(list[0].vertices[2].position.x - list[0].vertices[0].position.x, 54.0f, 0.01f);
    EXPECT_NEAR(list[0].vertices[0].position.y - list[0].vertices[1].position.y, 54.0f, 0.01f);
}

TEST_F(DrawList, CanvasesDrawInOrderAndTreesDepthFirst) {
    // Created before Base but given a higher order, so the expected list shows that sorting order
    // decides, not creation. Within a canvas, Child follows its parent Back before the sibling
    // Front.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* base = MakeCanvas("Base", 0);
    Make<Image>(*top, "Popup", Rect(0, 0, 10, 10));
    Image* back = Make<Image>(*base, "Back", Rect(0, 0, 10, 10));
    Make<Image>(*back, "Child", Rect(0, 0, 10, 10));
    Make<Image>(*base, "Front", Rect(0, 0, 10, 10));
    Make<Image>(*base, "Off", Rect(0, 0, 10, 10))->gameObject().SetActive(false);

    EXPECT_EQ(Names(Interface()), (std::vector<std::string>{"Back", "Child", "Front", "Popup"}));
}

TEST_F(DrawList, GraphicRectanglesAreScreenPixelsFromTheTop) {
    Canvas* c = MakeCanvas("Canvas");
    // From the lower left: x 100..300, y 50..150; from the top: y 930..1030.
    Image* img = Make<Image>(*c, "Panel", Rect(100, 50, 200, 100));
    img->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    const auto list = Interface();
    ASSERT_EQ(list.size(), 1u);
    ExpectCorner(list[0], 0, 100, 1030);
    ExpectCorner(list[0], 1, 100, 930);
    ExpectCorner(list[0], 2, 300, 930);
    ExpectCorner(list[0], 3, 300, 1030);
    EXPECT_NEAR(list[0].vertices[0].color.b, 0.6f, 0.003f);
}

TEST_F(DrawList, TextsCarryTheirRectangleSizeAndMarkup) {
    Canvas* c = MakeCanvas("Canvas");
    Text* t = Make<Text>(*c, "Title", Rect(360, 780, 1200, 200));
    t->SetText("<b>Knight</b>");
    t->SetFontSize(96);
    t->SetAlignment(TextAnchor::MiddleCenter);
    const auto list = Interface();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list[0].text, "<b>Knight</b>");
    EXPECT_EQ(list[0].fontSize, 96);
    EXPECT_EQ(list[0].alignment, TextAnchor::MiddleCenter);
    // A text command carries a rectangle and its unparsed markup. The rectangle is measured from
    // the top: 1080 - 780 - 200 = 100.
    EXPECT_EQ(list[0].rect, Rect(360, 100, 1200, 200));
}

TEST_F(DrawList, RectMasksClipWhatIsUnderThem) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* view = MakeRect(*c, "View", Rect(0, 0, 400, 300));
    view->gameObject().AddComponent<RectMask2D>();
    // Reaches past the mask's right edge at 400, yet its command is kept: the mask is passed along
    // as a clip rectangle, whose top is 1080 - 300 = 780.
    Make<Image>(*view, "Row", Rect(0, 0, 1000, 50));
    const auto list = Interface();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].clipped);
    EXPECT_EQ(list[0].clip, Rect(0, 780, 400, 300));
}

TEST_F(DrawList, CanvasGroupAlphaAndCrossFadeTintTheMesh) {
    Canvas* c = MakeCanvas("Canvas");
    Image* img = Make<Image>(*c, "Fading", Rect(0, 0, 10, 10));
    // The image's own colour is left alone, so the halved vertex alpha comes from the fade.
    img->SetCrossFadeAlpha(0.5f);
    const auto list = Interface();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].vertices[0].color.a, 0.5f);
}

TEST_F(DrawList, BuildGivesTheCameraBackgroundOpaqueThenWorldThenInterface) {
    // The zero alpha is deliberate input: the frame must report 1 for it while the other channels
    // pass through.
    camera->backgroundColor = Color(0.1f, 0.2f, 0.3f, 0.0f);
    Put("Box", NewSprite(Vector2(1, 1), Vector2(0.5f, 0.5f)), Vector3(0, 0, 0));
    Make<Image>(*MakeCanvas("Canvas"), "Panel", Rect(0, 0, 10, 10));
    // Build() is called directly here, without the helper that steps first, so the canvas has to
    // be laid out and meshed by this frame.
    Step();
    const DrawListBuilder::Frame frame = DrawListBuilder(kScreen).Build();
    EXPECT_FLOAT_EQ(frame.background.g, 0.2f);
    EXPECT_FLOAT_EQ(frame.background.a, 1.0f);
    EXPECT_EQ(Names(frame.commands), (std::vector<std::string>{"Box", "Panel"}));
}

TEST_F(DrawList, WorldSpaceCanvasesDrawThroughTheCameraAmongTheSprites) {
    Sprite& s = NewSprite(Vector2(1, 1), Vector2(0.5f, 0.5f));
    Put("Below", s, Vector3(0, 0, 0))->sortingOrder = 0;
    Put("Above", s, Vector3(0, 0, 0))->sortingOrder = 2;
    // A 2 x 1 health bar around (1, 1): the same box as a 2 x 1 sprite there.
    GameObject* bar = MakeObject("Health Bar");
    auto* rt = bar->AddComponent<RectTransform>();
    auto* canvas = bar->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;  // from now on the screen no longer drives it
    canvas->sortingOrder = 1;
    // Placed after the mode switch, once the screen has stopped driving the rectangle. Size 2 x 1
    // at (1, 1) covers x 0..2 and y 0.5..1.5.
    bar->transform().SetPosition(Vector3(1, 1, 0));
    bar->transform().SetLocalScale(Vector3(1, 1, 1));
    rt->SetSizeDelta(Vector2(2, 1));
    // Sits on the canvas object itself, so its command carries the name Health Bar. The canvas's
    // order 1 puts it between the sprites at 0 and 2.
    bar->AddComponent<Image>();
    Step();
    const auto list = World();
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Below", "Health Bar", "Above"}));
    ExpectCorner(list[1], 0, 960, 486);
    ExpectCorner(list[1], 2, 1176, 378);
    EXPECT_TRUE(Interface().empty());  // not drawn a second time over the screen
}

TEST_F(DrawList, AParticleRendererGivesTheOrderTintImageAndFlips) {
    Sprite& spark = NewSprite(Vector2(1, 1), Vector2(0.5f, 0.5f));
    spark.imagePath = "sparks.png";
    spark.textureRect = Rect(0, 0, 16, 16);
    Material material;
    material.color = Color(1, 0.5f, 1, 1);
    material.SetMainTexture(&spark);
    Put("Over", NewSprite(Vector2(1, 1), Vector2(0.5f, 0.5f)), Vector3(0, 0, 0))->sortingOrder = 4;
    GameObject* g = MakeObject("Sparks");
    auto* ps = g->AddComponent<ParticleSystem>();
    // Red comes from the particle and green from the material; both appear as 0.5 in the vertex
    // because the two colours are multiplied.
    ps->main.startColor = Color(0.5f, 1, 1, 1);
    auto* pr = g->AddComponent<ParticleSystemRenderer>();
    pr->material = &material;
    pr->sortingOrder = 5;
    // Only x is flipped. Vertex 0 therefore takes u 16 instead of 0, while its v stays at the
    // bottom of the image, 16.
    pr->flip = Vector3(1, 0, 0);
    ps->Emit(1);
    auto list = World();
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Over", "Sparks"}));
    EXPECT_EQ(list[1].imagePath, "sparks.png");
    EXPECT_FLOAT_EQ(list[1].vertices[0].color.r, 0.5f);
    EXPECT_FLOAT_EQ(list[1].vertices[0].color.g, 0.5f);
    EXPECT_FLOAT_EQ(list[1].vertices[0].uv.x, 16);  // mirrored: the left corner shows the image's right edge
    EXPECT_FLOAT_EQ(list[1].vertices[0].uv.y, 16);
    // Hides the particles although their system is still enabled. A system with no renderer
    // component at all does draw, as the test of particle sizes shows.
    pr->SetEnabled(false);
    EXPECT_EQ(Names(World()), (std::vector<std::string>{"Over"}));
}

TEST_F(DrawList, AMeshRendererShowsItsMaterialsSpriteAsAQuad) {
    Sprite& label = NewSprite(Vector2(2, 1), Vector2(0.5f, 0.5f));
    Material material;
    material.SetMainTexture(&label);
    GameObject* g = MakeObject("Label");
    g->transform().SetPosition(Vector3(1, 1, 0));
    // The quad takes its size and pivot from the material's sprite: 2 x 1 around (1, 1), the same
    // corners as a sprite renderer would give there.
    g->AddComponent<MeshRenderer>()->material = &material;
    MakeObject("Bare")->AddComponent<MeshRenderer>();  // no material: nothing to show
    const auto list = World();
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Label"}));
    ExpectCorner(list[0], 0, 960, 486);
    ExpectCorner(list[0], 2, 1176, 378);
}

TEST_F(DrawList, EachCameraTakesItsWorldInItsTurnOfTheRenderStep) {
    GameObject* popup = MakeObject("Popup Camera");
    popup->transform().SetPosition(Vector3(0, 0, -10));
    Camera* popupCamera = popup->AddComponent<Camera>();
    // Renders after the main camera, which keeps its default depth; the order of the two recorded
    // lists depends on it.
    popupCamera->depth = 1.0f;
    Put("Knight", NewSprite(Vector2(1, 1), Vector2(0.5f, 0.5f)), Vector3(0, 0, 0));
    GameObject* labelObject = MakeObject("Damage");
    auto* label = labelObject->AddComponent<SpriteRenderer>();
    label->sprite = &NewSprite(Vector2(1, 1), Vector2(0.5f, 0.5f));
    // Shown to the popup camera alone: hidden before every other camera renders, back after.
    auto pre = Camera::onPreRender.Add(*labelObject, [&](Camera& c) { label->SetEnabled(&c == popupCamera); });
    // Switches the label back on after each camera, so hiding it for one does not outlast that
    // camera's turn. The returned handles are kept for the removal below.
    auto post = Camera::onPostRender.Add(*labelObject, [&](Camera&) { label->SetEnabled(true); });

    const DrawListBuilder builder(kScreen);
    std::vector<std::vector<std::string>> seen;
    RenderSystem& render = runtime().System<RenderSystem>();
    // Runs between a camera's pre-render and post-render callbacks, so the list sees the label as
    // the first one left it. Were it called after the second, Damage would appear for both
    // cameras.
    render.draw = [&](Camera& c) {
        std::vector<DrawCommand> out;
        builder.AddWorld(c, out);
        seen.push_back(Names(out));
    };
    Step();
    // The draw hook and both callbacks hold references to locals of this test, so they are
    // detached before it returns; a later frame would otherwise use dead variables.
    render.draw = nullptr;
    Camera::onPreRender.Remove(pre);
    Camera::onPostRender.Remove(post);
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"Knight"}, {"Knight", "Damage"}}));
}

}  // namespace
