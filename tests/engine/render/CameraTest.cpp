/*
 * Pins down how a camera maps points between world, viewport and screen, which cameras announce a
 * render and in what order, which one counts as main, and when a render texture has storage. The
 * camera tests build cameras through the fixture's helper, set their public fields, then either
 * call a query directly or run a frame with Step() and compare a log of names written by the
 * render callbacks. Those callbacks capture locals by reference, so each test that adds them
 * destroys their owner before it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

class Cameras : public eng::testing::RuntimeFixture {
protected:
    Camera* MakeCamera(const std::string& name, Vector3 position) {
        GameObject* g = MakeObject(name);
        g->transform().SetPosition(position);
        return g->AddComponent<Camera>();
    }
};

// Allows 1e-4 per component because the conversions are float arithmetic. EXPECT rather than
// ASSERT lets one failure report all wrong components, with the label naming the case.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(Cameras, ConversionsBetweenWorldViewportAndScreen) {
    // View 20 x 10 world units centred on (10, 5), on an 800 x 400 screen: 40 pixels a unit.
    Camera* cam = MakeCamera("Main", Vector3(10.0f, 5.0f, -10.0f));
    // This is half the view's height: 5 gives 10 units, and the aspect of 2 makes the width 20.
    cam->orthographicSize = 5.0f;
    cam->aspect = 2.0f;
    cam->pixelWidth = 800;
    cam->pixelHeight = 400;
    struct Case {
        Vector3 world;
        Vector3 viewport;
        Vector3 screen;
    };
    // For (15, 7.5) the view's lower left is (0, 0), so 15 / 20 = 0.75 and 0.75 * 800 = 600. The
    // third component is distance in front of the camera at z -10, so world z 2 gives 12. The
    // fifth row lies outside the view and shows that results are not clamped; the last lies in the
    // camera's own plane, at depth 0.
    const Case cases[] = {
        {{10.0f, 5.0f, 0.0f}, {0.5f, 0.5f, 10.0f}, {400.0f, 200.0f, 10.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 10.0f}},
        {{20.0f, 10.0f, 0.0f}, {1.0f, 1.0f, 10.0f}, {800.0f, 400.0f, 10.0f}},
        {{15.0f, 7.5f, 0.0f}, {0.75f, 0.75f, 10.0f}, {600.0f, 300.0f, 10.0f}},
        {{-10.0f, 5.0f, 2.0f}, {-0.5f, 0.5f, 12.0f}, {-400.0f, 200.0f, 12.0f}},
        {{12.5f, 3.75f, -10.0f}, {0.625f, 0.375f, 0.0f}, {500.0f, 150.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const std::string what = "world " + std::to_string(c.world.x) + "," + std::to_string(c.world.y);
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport, what + " to viewport");
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, what + " to screen");
        // The way back needs the depth in z as well, or the world point's z could not be
        // recovered.
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world, what + " from viewport");
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, what + " from screen");
        ExpectNear(cam->ScreenToViewportPoint(c.screen), c.viewport, what + " screen to viewport");
    }
}

TEST_F(Cameras, TargetTextureSetsThePixelSize) {
    Camera* cam = MakeCamera("Popup", Vector3(0.0f, 0.0f, -10.0f));
    cam->orthographicSize = 1.0f;
    cam->aspect = 2.0f;
    RenderTexture texture(256, 128);
    cam->targetTexture = &texture;
    EXPECT_EQ(cam->pixelSize(), Vector2(256.0f, 128.0f));
    // The view spans x -2..2 and y -1..1, so the point sits at 0.75 of both axes: 0.75 * 256 = 192
    // and 0.75 * 128 = 96.
    ExpectNear(cam->WorldToScreenPoint(Vector3(1.0f, 0.5f, 0.0f)), Vector3(192.0f, 96.0f, 10.0f), "texture pixels");
    ExpectNear(cam->ScreenToViewportPoint(Vector3(64.0f, 32.0f, 0.0f)), Vector3(0.25f, 0.25f, 0.0f), "texture viewport");
    // Drops the pointer to a local before it goes out of scope. With no target and no pixel size
    // set, the full screen size applies.
    cam->targetTexture = nullptr;
    EXPECT_EQ(cam->pixelSize(), Vector2(1920.0f, 1080.0f));
}

TEST_F(Cameras, ARotatedCameraTurnsItsViewport) {
    Camera* cam = MakeCamera("Tilted", Vector3(10.0f, 5.0f, -10.0f));
    cam->orthographicSize = 5.0f;
    cam->aspect = 2.0f;
    cam->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    // Turned a quarter counter-clockwise, the view's right is world up.
    ExpectNear(cam->WorldToViewportPoint(Vector3(10.0f, 15.0f, 0.0f)), Vector3(1.0f, 0.5f, 10.0f), "up is right");
    // The view's up is now world left, so five units to the right lie five below the centre: 0.5 -
    // 5 / 10 = 0.
    ExpectNear(cam->WorldToViewportPoint(Vector3(15.0f, 5.0f, 0.0f)), Vector3(0.5f, 0.0f, 10.0f), "right is down");
    ExpectNear(cam->ViewportToWorldPoint(Vector3(1.0f, 0.5f, 10.0f)), Vector3(10.0f, 15.0f, 0.0f), "back");
}

TEST_F(Cameras, RenderNotificationsComeInDepthOrderForEnabledCameras) {
    Camera* front = MakeCamera("Front", Vector3::zero());
    front->depth = 1.0f;
    Camera* back = MakeCamera("Back", Vector3::zero());
    back->depth = -1.0f;
    Camera* off = MakeCamera("Off", Vector3::zero());
    off->SetEnabled(false);
    Camera* hidden = MakeCamera("Hidden", Vector3::zero());
    hidden->gameObject().SetActive(false);
    // Ties with Front at depth 1; being created later, it is expected after it.
    Camera* sameDepth = MakeCamera("Same", Vector3::zero());
    sameDepth->depth = 1.0f;

    std::vector<std::string> seen;
    GameObject* owner = MakeObject("Recorder");
    Camera::onPreRender.Add(*owner, [&](Camera& c) { seen.push_back("pre " + c.gameObject().name); });
    Camera::onPostRender.Add(*owner, [&](Camera& c) { seen.push_back("post " + c.gameObject().name); });
    Step();
    const std::vector<std::string> expected = {"pre Back",  "post Back", "pre Front",
                                               "post Front", "pre Same",  "post Same"};
    EXPECT_EQ(seen, expected);

    seen.clear();
    front->SetEnabled(false);
    // Off still has its default depth, which sorts after Back's -1 and before Same's 1.
    off->SetEnabled(true);
    Step();
    const std::vector<std::string> next = {"pre Back", "post Back", "pre Off", "post Off", "pre Same", "post Same"};
    EXPECT_EQ(seen, next);
    Destroy(owner);
}

TEST_F(Cameras, ACameraSwitchedOffBeforeItRendersStillGetsItsPostRender) {
    Camera* a = MakeCamera("A", Vector3::zero());
    Camera* b = MakeCamera("B", Vector3::zero());
    // Puts B after A, so that A's callback can switch B off before B's turn comes.
    b->depth = 1.0f;
    std::vector<std::string> seen;
    GameObject* owner = MakeObject("Recorder");
    Camera::onPreRender.Add(*owner, [&](Camera& c) {
        seen.push_back("pre " + c.gameObject().name);
        if (&c == a) {
            a->SetEnabled(false);  // a still hears its post-render, so hiders can undo
            b->SetEnabled(false);  // b is skipped from now on
        }
    });
    Camera::onPostRender.Add(*owner, [&](Camera& c) { seen.push_back("post " + c.gameObject().name); });
    Step();
    // The enabled state counts at each camera's own turn, not once at the start of the frame: B is
    // dropped midway, while A, already begun, gets its matching post-render.
    const std::vector<std::string> expected = {"pre A", "post A"};
    EXPECT_EQ(seen, expected);
    Destroy(owner);
}

TEST_F(Cameras, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera* other = MakeCamera("Other", Vector3::zero());
    Camera* cam = MakeCamera("Main", Vector3::zero());
    // Both cameras are enabled but neither carries the tag, and there is no fallback to an
    // untagged one.
    EXPECT_EQ(Camera::main(), nullptr);
    cam->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}

TEST_F(Cameras, RenderTextureCreateNeedsASize) {
    // Construction only records the description; storage comes with Create(), goes with Release()
    // and can be made again afterwards.
    RenderTexture ok(64, 32, 0, RenderTextureFormat::ARGBHalf);
    EXPECT_FALSE(ok.IsCreated());
    EXPECT_TRUE(ok.Create());
    EXPECT_TRUE(ok.IsCreated());
    ok.Release();
    EXPECT_FALSE(ok.IsCreated());
    RenderTexture empty(0, 32);
    EXPECT_FALSE(empty.Create());
    EXPECT_FALSE(empty.IsCreated());

    ok.name = "Popup Texture";
    ok.antiAliasing = 2;
    // The source is created again before copying, so the copy's uncreated state below shows that
    // storage is not carried over with the description.
    ok.Create();
    auto copy = RenderTexture::CopyOf(ok);
    EXPECT_EQ(copy->width, 64);
    EXPECT_EQ(copy->height, 32);
    EXPECT_EQ(copy->depth, 0);
    EXPECT_EQ(copy->format, RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(copy->antiAliasing, 2);
    EXPECT_FALSE(copy->IsCreated());  // its own storage, made when asked
    EXPECT_NE(copy->GetInstanceID(), ok.GetInstanceID());
}

}  // namespace
