/*
 * Checks how sprite renderers become visible, how large they are, in which order they draw, and
 * how their colour and property data are read and written. The visibility tests share one path:
 * MakeSprite puts a renderer and a SightProbe on the same object, each Step runs a visibility pass
 * against the cameras, and the probe's list gains an entry only when the state changes. A test
 * must therefore Step after a move or a switch before it looks at the result. The fixture owns the
 * shared sprite and resets the global settings when it ends.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/MaterialPropertyBlock.h"
#include "engine/anim/SortingGroup.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/anim/SpriteVisibilitySystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Serialize.h"
#include "engine/render/Camera.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

// Writes the visibility callbacks it gets.
class SightProbe : public Behaviour {
public:
    std::vector<std::string> seen;
    void OnBecameVisible() override { seen.push_back("visible"); }
    void OnBecameInvisible() override { seen.push_back("invisible"); }
};

class Sprites : public eng::testing::RuntimeFixture {
protected:
    Sprites() {
        sprite = std::make_unique<Sprite>();
        // With the pivot in the middle the sprite reaches one unit from its position on each side,
        // which sets the limits the visibility test uses: 10 + 1 across and 5 + 1 up.
        sprite->size = Vector2(2, 2);  // pivot in the middle
    }
    // The sorting layers that some tests load are global, so they are dropped here to keep them
    // out of the next test.
    ~Sprites() override { Settings::Reset(); }

    // A camera at the origin seeing x in [-10, 10] and y in [-5, 5].
    Camera* MakeCamera() {
        GameObject* g = MakeObject("Main Camera");
        g->tag = "MainCamera";
        auto* c = g->AddComponent<Camera>();
        // This is half the view's height. Times the aspect of 2 it gives a half width of 10.
        c->orthographicSize = 5.0f;
        c->aspect = 2.0f;
        return c;
    }
    SpriteRenderer* MakeSprite(const Vector3& at, SightProbe** probe = nullptr) {
        GameObject* g = MakeObject("Enemy");
        g->transform().SetPosition(at);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = sprite.get();
        auto* p = g->AddComponent<SightProbe>();
        // The probe is added in every case, but handed back only to tests that ask for it.
        if (probe) *probe = p;
        return r;
    }

    std::unique_ptr<Sprite> sprite;
};

using Seen = std::vector<std::string>;

TEST_F(Sprites, VisibilityCallbacksFollowTheCameraRect) {
    MakeCamera();
    SightProbe* probe = nullptr;
    SpriteRenderer* r = MakeSprite(Vector3(0, 0, 0), &probe);
    EXPECT_FALSE(r->isVisible());  // until the first pass
    struct Move {
        Vector3 to;
        bool visible;
    };
    // The sprite is 2 x 2 around its position; touching the view's edge counts as seen.
    const Move moves[] = {
        {{0, 0, 0}, true},   {{9, 4, 0}, true},    {{12, 0, 0}, false}, {{11, 0, 0}, true},
        {{11.5f, 0, 0}, false}, {{0, -6.5f, 0}, false}, {{0, -5.5f, 0}, true}, {{-30, 0, 0}, false},
    };
    // This list grows over all the moves, so each step checks the full history and would catch a
    // repeated or an extra callback.
    Seen expected;
    bool was = false;
    for (const Move& m : moves) {
        r->transform().SetPosition(m.to);
        Step();
        // Only a change adds an entry. Going from (0, 0) to (9, 4) adds none; at x = 12 the left
        // edge is 11, past the view's 10, so "invisible" is added; at x = 11 the edge is exactly
        // 10 and "visible" follows.
        if (m.visible != was) expected.push_back(m.visible ? "visible" : "invisible");
        was = m.visible;
        EXPECT_EQ(r->isVisible(), m.visible) << m.to.x << ", " << m.to.y;
        EXPECT_EQ(probe->seen, expected) << m.to.x << ", " << m.to.y;
    }
}

TEST_F(Sprites, DeactivatingOrDisablingAVisibleRendererMakesItInvisibleAtTheNextPass) {
    MakeCamera();
    SightProbe* probe = nullptr;
    SpriteRenderer* r = MakeSprite(Vector3(0, 0, 0), &probe);
    Step();
    ASSERT_EQ(probe->seen, Seen{"visible"});
    r->gameObject().SetActive(false);
    // Switching the object off calls nothing by itself; the probe hears of it in the Step below.
    EXPECT_TRUE(probe->seen.size() == 1u);
    Step();
    // The object is inactive, yet its behaviours hear it.
    EXPECT_EQ(probe->seen, (Seen{"visible", "invisible"}));
    EXPECT_FALSE(r->isVisible());
    r->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(probe->seen, (Seen{"visible", "invisible", "visible"}));
    r->SetEnabled(false);
    Step();
    EXPECT_EQ(probe->seen.back(), "invisible");
    r->SetEnabled(true);
    r->sprite = nullptr;  // nothing to draw
    Step();
    // The renderer is enabled and loses its sprite before a single pass, so that pass finds it
    // still unseen and adds nothing. The four entries are visible, invisible, visible, invisible.
    EXPECT_EQ(probe->seen.size(), 4u);
    EXPECT_FALSE(r->isVisible());
}

TEST_F(Sprites, OnlyCamerasThatDrawTheLayerSee) {
    Camera* cam = MakeCamera();
    SightProbe* probe = nullptr;
    SpriteRenderer* r = MakeSprite(Vector3(0, 0, 0), &probe);
    r->gameObject().layer = 8;
    // Clears bit 8 alone, so this camera draws every layer but the sprite's.
    cam->cullingMask = ~(1 << 8);
    Step();
    EXPECT_FALSE(r->isVisible());
    // A second camera far away that draws everything sees it once it looks there.
    GameObject* g = MakeObject("Map Camera");
    auto* other = g->AddComponent<Camera>();
    // Half a height of 1 and an aspect of 1 give a view of x in [99, 101] once it stands at x =
    // 100, far from the sprite at the origin.
    other->orthographicSize = 1.0f;
    other->aspect = 1.0f;
    g->transform().SetPosition(Vector3(100, 0, 0));
    Step();
    EXPECT_FALSE(r->isVisible());
    g->transform().SetPosition(Vector3(0, 0, 0));
    Step();
    EXPECT_TRUE(r->isVisible());
    // The main camera is still on and looks straight at the sprite, but its mask leaves the layer
    // out, so it can't keep the sprite visible.
    other->SetEnabled(false);
    Step();
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(probe->seen, (Seen{"visible", "invisible"}));
}

TEST_F(Sprites, NothingIsVisibleWithoutACamera) {
    SightProbe* probe = nullptr;
    SpriteRenderer* r = MakeSprite(Vector3(0, 0, 0), &probe);
    // Two passes, so that neither the first one nor a later one may report a change.
    Step();
    Step();
    EXPECT_FALSE(r->isVisible());
    EXPECT_TRUE(probe->seen.empty());
}

TEST_F(Sprites, BoundsTakeSizePivotFlipsAndTheTransform) {
    Sprite s;
    s.size = Vector2(2, 1);
    // A pivot in the corner makes flips and turns move the box, which a middle pivot would hide
    // for flips. Unflipped, the sprite runs from its position (1, 1) to (3, 2).
    s.pivot = Vector2(0, 0);
    GameObject* g = MakeObject("Box");
    auto* r = g->AddComponent<SpriteRenderer>();
    g->transform().SetPosition(Vector3(1, 1, 0));
    struct Case {
        const char* what;
        bool flipX;
        Vector3 scale;
        float angle;
        Vector3 min, max;
    };
    const Case cases[] = {
        {"plain", false, {1, 1, 1}, 0, {1, 1, 0}, {3, 2, 0}},
        {"flipped around the pivot", true, {1, 1, 1}, 0, {-1, 1, 0}, {1, 2, 0}},
        {"mirrored by the scale", false, {-1, 1, 1}, 0, {-1, 1, 0}, {1, 2, 0}},
        {"scaled", false, {2, 3, 1}, 0, {1, 1, 0}, {5, 4, 0}},
        // (x, y) turns to (-y, x): corners (0,0) (2,0) (0,1) (2,1) go to (0,0) (0,2) (-1,0) (-1,2).
        {"turned a quarter", false, {1, 1, 1}, 90, {0, 1, 0}, {1, 3, 0}},
    };
    // Without a sprite the bounds shrink to a point at the object's position instead of failing.
    EXPECT_EQ(r->bounds().size(), Vector3(0, 0, 0));  // no sprite
    EXPECT_EQ(r->bounds().center, Vector3(1, 1, 0));
    r->sprite = &s;
    for (const Case& c : cases) {
        // Each case sets flip, scale and rotation anew, so nothing carries over from the case
        // before.
        r->flipX = c.flipX;
        g->transform().SetLocalScale(c.scale);
        g->transform().SetRotation(Quaternion::Euler(0, 0, c.angle));
        // For "scaled", the size (2, 1) times (2, 3) is (4, 3), so the box ends at (5, 4). For
        // "turned a quarter", the corners span x from -1 to 0 and y from 0 to 2, and adding (1, 1)
        // gives (0, 1) to (1, 3).
        const Bounds b = r->bounds();
        EXPECT_EQ(b.min(), c.min) << c.what;
        EXPECT_EQ(b.max(), c.max) << c.what;
    }
}

TEST_F(Sprites, PropertyBlocksRoundTripByNameAndId) {
    GameObject* g = MakeObject("Knight");
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = sprite.get();
    EXPECT_FALSE(r->HasPropertyBlock());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(1, 1, 1, 0.7f));
    block.SetFloat("_Alpha", 0.7f);
    block.SetTexture("_MainTex", r->sprite);
    r->SetPropertyBlock(block);
    block.SetFloat("_Alpha", 0.0f);  // the renderer holds its own copy

    MaterialPropertyBlock out;
    out.SetFloat("_Other", 3.0f);  // replaced by the renderer's values
    r->GetPropertyBlock(out);
    EXPECT_TRUE(r->HasPropertyBlock());
    // The colour was set by name and is read by id here; both must reach the same entry.
    EXPECT_EQ(out.GetColor(Shader::PropertyToID("_Color")), Color(1, 1, 1, 0.7f));
    EXPECT_FLOAT_EQ(out.GetFloat("_Alpha"), 0.7f);
    EXPECT_EQ(out.GetTexture("_MainTex").get(), sprite.get());
    EXPECT_FALSE(out.HasFloat("_Other"));
    // Names that were never set read as zero, clear or null rather than as an error.
    EXPECT_FLOAT_EQ(out.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(out.GetColor("_Missing"), Color::clear());
    EXPECT_FALSE(out.GetTexture("_Missing"));

    // Setting an empty block is the way to remove one: the renderer then reports that it has none.
    r->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(Sprites, SortingLayersComeFromTheSettingsAndGroupsOverrideThem) {
    // A layer's id is its place in this list: Default 0, Background 1, Character 2.
    ASSERT_TRUE(Settings::LoadFromText(R"({"sortingLayers": ["Default", "Background", "Character"]})"));
    GameObject* root = MakeObject("Fighter");
    GameObject* body = MakeObject("Body");
    body->transform().SetParent(&root->transform());
    auto* r = body->AddComponent<SpriteRenderer>();
    r->SetSortingLayerName("Character");
    r->sortingOrder = 4;
    EXPECT_EQ(r->sortingLayerID(), 2);
    EXPECT_EQ(r->drawSortingLayerID(), 2);
    EXPECT_EQ(r->drawSortingOrder(), 4);
    r->SetSortingLayerID(1);
    EXPECT_EQ(r->sortingLayerName(), "Background");
    // An unknown name does not keep the previous layer. The renderer drops from Background to
    // Default, id 0, and the last checks of this test rely on that.
    r->SetSortingLayerName("Sky");
    EXPECT_EQ(r->sortingLayerName(), "Default");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown sorting layer 'Sky'; using 'Default'"));

    auto* group = root->AddComponent<SortingGroup>();
    group->SetSortingLayerName("Character");
    group->sortingOrder = -2;
    // A group on a parent replaces both values at draw time; the renderer's own layer 0 and order
    // 4 stay stored.
    EXPECT_EQ(r->drawSortingLayerID(), 2);
    EXPECT_EQ(r->drawSortingOrder(), -2);
    // With the group off, the renderer's own values count again: layer 0 and order 4.
    group->SetEnabled(false);
    EXPECT_EQ(r->drawSortingLayerID(), 0);
    EXPECT_EQ(r->drawSortingOrder(), 4);
}

TEST_F(Sprites, FieldsReadFromContent) {
    // The layer name in the content below is looked up in these settings, so they have to be in
    // place first. Character is id 1 here, as the list has only two layers.
    ASSERT_TRUE(Settings::LoadFromText(R"({"sortingLayers": ["Default", "Character"]})"));
    GameObject* g = MakeObject("Prop");
    auto* r = g->AddComponent<SpriteRenderer>();
    ReadContext ctx;
    ReadObjectFields(*r, nlohmann::json::parse(R"({"color": [1, 0, 0, 0.5], "flipX": true, "flipY": true,
                                                  "sortingLayerName": "Character", "sortingOrder": 3})"),
                     ctx);
    EXPECT_EQ(r->color, Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(r->flipX);
    EXPECT_TRUE(r->flipY);
    EXPECT_EQ(r->sortingLayerName(), "Character");
    EXPECT_EQ(r->sortingOrder, 3);
    auto* group = g->AddComponent<SortingGroup>();
    ReadObjectFields(*group, nlohmann::json::parse(R"({"sortingLayerName": "Character", "sortingOrder": 7})"), ctx);
    EXPECT_EQ(group->sortingLayerID(), 1);
    EXPECT_EQ(group->sortingOrder, 7);
}

TEST_F(Sprites, FadeSeamsWriteTheColourAndOutliveTheRenderer) {
    GameObject* g = MakeObject("Ghost");
    auto* r = g->AddComponent<SpriteRenderer>();
    r->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    auto getA = r->AlphaGetter();
    auto setA = r->AlphaSetter();
    auto getC = r->ColorGetter();
    auto setC = r->ColorSetter();
    // Writes the alpha alone; red, green and blue must keep their values.
    setA(0.25f);
    EXPECT_FLOAT_EQ(getA(), 0.25f);
    EXPECT_EQ(r->color, Color(0.2f, 0.4f, 0.6f, 0.25f));
    setC(Color::red());
    EXPECT_EQ(getC(), Color::red());
    Destroy(g);
    // Lets the destruction finish before the functions are called again. They outlive the
    // renderer, so they must notice that it is gone: the getters then give zero and clear, and the
    // setters do nothing.
    Step();
    EXPECT_FLOAT_EQ(getA(), 0.0f);
    EXPECT_EQ(getC(), Color::clear());
    setA(1.0f);  // nothing to write to
    setC(Color::white());
}

}  // namespace
