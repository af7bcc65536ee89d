/*
 * Checks the geometry that graphics generate: filled and aspect-fitted images, shadow and outline
 * copies, custom quads and text glyphs. Most tests set properties, call Rebuild to fill the mesh
 * at once, and measure it by covered area, extreme x or vertex count. One test lets the UI pass in
 * Step decide when to rebuild, and counts the builds. Text is also checked without a mesh, through
 * its visible string and its plain length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class Meshes : public eng::testing::UiFixture {
protected:
    void SetUp() override { canvas = MakeCanvas("canvas"); }
    // The area the mesh's triangles cover.
    static float Area(const VertexHelper& vh) {
        std::vector<UIVertex> tris;
        vh.GetUIVertexStream(tris);
        float a = 0;
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector3 p = tris[i].position, q = tris[i + 1].position, r = tris[i + 2].position;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
    // An empty mesh gives -1e30, which satisfies any upper bound, so pair such a check with one on
    // area or vertex count.
    static float MaxX(const VertexHelper& vh) {
        float m = -1e30f;
        for (const auto& v : vh.vertices()) m = std::fmax(m, v.position.x);
        return m;
    }
    static float MinX(const VertexHelper& vh) {
        float m = 1e30f;
        for (const auto& v : vh.vertices()) m = std::fmin(m, v.position.x);
        return m;
    }
    Canvas* canvas = nullptr;
};

TEST_F(Meshes, FillAmountStaysWithinZeroAndOne) {
    Image* image = Make<Image>(*canvas, "bar", Rect(0, 0, 200, 100));
    // NaN is listed because comparisons with it are false, so a clamp made of plain comparisons
    // could let it through; here it must become 0.
    const struct {
        float set, expected;
    } cases[] = {{-0.5f, 0.0f}, {0.3f, 0.3f}, {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.set);
        EXPECT_EQ(image->fillAmount(), c.expected) << c.set;
    }
}

TEST_F(Meshes, FilledImagesDrawTheirShare) {
    Image* image = Make<Image>(*canvas, "bar", Rect(0, 0, 200, 100));
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    image->Rebuild();
    // Mesh positions are relative to the pivot, which is the lower-left corner here, so x runs
    // from 0 to 200 and a quarter ends at 50.
    EXPECT_FLOAT_EQ(MaxX(image->mesh()), 50.0f);
    image->SetFillOrigin(1);  // from the right
    image->Rebuild();
    EXPECT_FLOAT_EQ(MinX(image->mesh()), 150.0f);
    // A strip 50 wide and 100 high, the same share as when filling from the left.
    EXPECT_FLOAT_EQ(Area(image->mesh()), 5000.0f);

    // Radial from the bottom, clockwise: a quarter covers the lower-left quarter of the area.
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillAmount(0.25f);
    image->Rebuild();
    EXPECT_NEAR(Area(image->mesh()), 5000.0f, 0.5f);
    // Going clockwise from the bottom leads into the left half first, so nothing may lie beyond
    // the middle at x 100.
    EXPECT_LE(MaxX(image->mesh()), 100.0f + 1e-3f);
    image->SetFillAmount(0.5f);
    image->Rebuild();
    EXPECT_NEAR(Area(image->mesh()), 10000.0f, 0.5f);
    image->SetFillAmount(1.0f);
    image->Rebuild();
    EXPECT_NEAR(Area(image->mesh()), 20000.0f, 0.5f);
    image->SetFillAmount(0.0f);
    image->Rebuild();
    // A zero fill must give no vertices at all, rather than triangles without area.
    EXPECT_EQ(image->mesh().currentVertCount(), 0);
}

TEST_F(Meshes, PreserveAspectFitsTheSprite) {
    Sprite wide;
    wide.size = Vector2(2, 1);
    Image* image = Make<Image>(*canvas, "icon", Rect(0, 0, 100, 100));
    image->SetSprite(Ref<Sprite>(&wide));
    image->SetPreserveAspect(true);
    image->Rebuild();
    // A sprite twice as wide as high fills the width of 100 and is cut to a height of 50.
    EXPECT_NEAR(Area(image->mesh()), 100.0f * 50.0f, 1e-3f);
    // The sprite's size is 2 x 1, so the native size uses 100 UI units for one sprite unit.
    EXPECT_EQ(image->nativeSize(), Vector2(200, 100));
}

TEST_F(Meshes, ShadowAndOutlineCopyTheMeshBehindIt) {
    Image* image = Make<Image>(*canvas, "box", Rect(0, 0, 10, 10));
    image->Rebuild();
    ASSERT_EQ(image->mesh().currentVertCount(), 4);
    ASSERT_EQ(image->mesh().currentIndexCount(), 6);
    auto* shadow = image->gameObject().AddComponent<Shadow>();
    image->Rebuild();
    // Six triangle corners, then their shadowed copies in front of the originals.
    ASSERT_EQ(image->mesh().currentVertCount(), 12);
    UIVertex first, moved;
    // Vertex 0 belongs to the shadow and vertex 6 is the same corner of the original. Coming
    // earlier in the list, the shadow is drawn first and so ends up behind.
    image->mesh().PopulateUIVertex(first, 0);
    image->mesh().PopulateUIVertex(moved, 6);
    EXPECT_EQ(first.position, moved.position + Vector3(1, -1, 0));
    EXPECT_EQ(first.color, Color32(0, 0, 0, 128));  // half of the white vertex's alpha, rounded to even
    // Left on, the shadow would double the six corners before the outline copies them, giving 60
    // instead of 30.
    shadow->SetEnabled(false);
    image->gameObject().AddComponent<Outline>();
    image->Rebuild();
    // Six corners for the original and for each of four outline copies: 6 * 5 = 30.
    EXPECT_EQ(image->mesh().currentVertCount(), 30);
}

// A custom graphic that draws its own coloured quads.
struct TwoQuads : MaskableGraphic {
    int builds = 0;
    void OnPopulateMesh(VertexHelper& vh) override {
        ++builds;
        for (int i = 0; i < 2; ++i) {
            std::array<UIVertex, 4> q;
            for (int k = 0; k < 4; ++k) {
                // Corners go lower left, upper left, upper right, lower right. The quads are 5 x 5
                // and start at x 0 and x 10.
                q[k].position = Vector3(float(i * 10 + (k == 2 || k == 3 ? 5 : 0)), float(k == 1 || k == 2 ? 5 : 0), 0);
                q[k].color = Color32(255, 0, 0, 255);
            }
            vh.AddUIVertexQuad(q);
        }
    }
};

TEST_F(Meshes, CustomMeshesAreRebuiltByTheUiPassWhenMarked) {
    auto* g = Make<TwoQuads>(*canvas, "bars", Rect(0, 0, 100, 100));
    Step();
    EXPECT_EQ(g->builds, 1);
    EXPECT_EQ(g->mesh().currentVertCount(), 8);
    // Each quad becomes two triangles that share a diagonal; the second quad repeats the pattern
    // with 4 added.
    EXPECT_EQ(g->mesh().indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    Step();
    EXPECT_EQ(g->builds, 1);  // unchanged: not rebuilt
    g->SetVerticesDirty();
    Step();
    EXPECT_EQ(g->builds, 2);
    // Resizing marks the mesh by itself, without a call to SetVerticesDirty.
    RectTransform::Of(g->gameObject())->SetSizeDelta(Vector2(50, 50));
    Step();
    EXPECT_EQ(g->builds, 3);
}

TEST_F(Meshes, QuadFromAListNeedsFourVertices) {
    VertexHelper vh;
    // A list can have any length, so it is checked at run time: a wrong count adds nothing and
    // logs a message, instead of leaving part of a quad.
    vh.AddUIVertexQuad(std::vector<UIVertex>(3));
    EXPECT_EQ(vh.currentVertCount(), 0);
    EXPECT_TRUE(log.ContainsSubstring("four vertices"));
}

TEST_F(Meshes, RichTextIsKeptAsWrittenAndNotDrawn) {
    // Known tags vanish whatever their case, and the tag name must match as a whole, so "<ub>"
    // stays although it begins like "<u>". Unknown tags, an unclosed "<b" and loose angle brackets
    // are shown as ordinary text.
    const struct {
        const char* written;
        const char* shown;
    } cases[] = {
        {"<b>Hi</b>", "Hi"},
        {"<color=#ff0000>Red</color> x", "Red x"},
        {"<size=20>Big</size><i>!</i>", "Big!"},
        {"a < b > c", "a < b > c"},
        {"<unknown>x", "<unknown>x"},
        {"<b", "<b"},
        {"<B>Bold</B> <I>it</i>", "Bold it"},
        {"<u>under</u><U>LINE</U>", "underLINE"},
        {"<COLOR=#FF0000>Red</Color>", "Red"},
        {"<ub>x</ub>", "<ub>x</ub>"},
    };
    Text* t = Make<Text>(*canvas, "label", Rect(0, 0, 100, 100));
    for (const auto& c : cases) {
        t->SetText(c.written);
        EXPECT_EQ(t->text(), c.written);
        EXPECT_EQ(t->visibleText(), c.shown) << c.written;
    }
    t->SetSupportRichText(false);
    t->SetText("<b>Hi</b>");
    EXPECT_EQ(t->visibleText(), "<b>Hi</b>");
}

// The function is static and needs no canvas, hence no fixture. Tags count as nothing and a
// multi-byte character as one: "Halo, teman!" is 4 + 2 + 5 + 1 = 12.
TEST(TextPlainLength, CountsTheCharactersATypewriterTypes) {
    const struct {
        const char* text;
        int length;
    } cases[] = {
        {"", 0},
        {"Hello", 5},
        {"<I>Halo</I>, <B>teman</B>!", 12},
        {"<u>x</u>", 1},
        {"<size=20>Big</size><color=red>!</color>", 4},
        {"a < b", 5},
        {"<odd>", 5},
        {"caf\xc3\xa9", 4},  // one character of two bytes
    };
    for (const auto& c : cases) EXPECT_EQ(Text::PlainTextLength(c.text), c.length) << c.text;
}

TEST_F(Meshes, TextGlyphQuadsFollowTheAlignment) {
    Text* t = Make<Text>(*canvas, "label", Rect(0, 0, 100, 100));
    t->SetFontSize(20);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetText("<b>H i</b>\nA");
    t->Rebuild();
    // Three glyphs (the space takes room but no quad), four corners each.
    ASSERT_EQ(t->mesh().currentVertCount(), 12);
    // Two lines of 20 centred: the first starts at y 70; "H i" is 30 wide, from x 35.
    const Vector3 corners[4] = {{35, 70, 0}, {45, 70, 0}, {45, 50, 0}, {35, 50, 0}};
    // Corners go clockwise from the upper left. A glyph is 10 wide at size 20, so the line of
    // three starts at (100 - 30) / 2 = 35, and the 40-high block has its top at 50 + 20 = 70.
    for (int k = 0; k < 4; ++k) {
        UIVertex v;
        t->mesh().PopulateUIVertex(v, k);
        EXPECT_EQ(v.position, corners[k]) << k;
    }
    UIVertex a;
    // Vertex 8 opens the third quad, the "A": 10 wide, so centred from x 45, with its top one line
    // lower at 50.
    t->mesh().PopulateUIVertex(a, 8);
    EXPECT_EQ(a.position, Vector3(45, 50, 0));
    EXPECT_FLOAT_EQ(t->preferredWidth(), 30.0f);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 40.0f);
}

}  // namespace
