/*
 * Checks the assets that rendering uses, from their loading out of a bundle to their use by
 * renderers and cameras. Materials, sprites and atlases come from the bundle "looks", which stays
 * their owner: unloading it with true ends them, and references to them turn empty. Asynchronous
 * requests are made in one frame and completed by a later Step, and a coroutine can wait for one.
 * The camera test relies on the order in which cameras render and handlers run within a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

class RenderAssets : public eng::testing::RuntimeFixture {
protected:
    // Loads the bundle on first use and hands out the same pointer from then on. Unload does not
    // reset looks_, so unloading must be a test's last use of the bundle.
    AssetBundle* Looks() {
        if (!looks_) looks_ = AssetBundle::LoadFromFile("looks");
        return looks_;
    }

private:
    AssetBundle* looks_ = nullptr;
};

TEST_F(RenderAssets, AMaterialIsReadFromItsBundleAndCopiedWithItsTexture) {
    Material* tmpl = Looks()->LoadAsset<Material>("Popup");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->shader, "Particles/Unlit");
    EXPECT_EQ(tmpl->color, Color(1, 0.5f, 0, 1));
    ASSERT_NE(tmpl->mainTextureSprite(), nullptr);
    // Loading a name twice gives the same object, so the material and the bundle share one sprite
    // and pointers can be compared.
    EXPECT_EQ(tmpl->mainTextureSprite(), Looks()->LoadAsset<Sprite>("Dot"));

    // A private copy with a render texture as its main texture; the template keeps its sprite.
    std::unique_ptr<Material> mine = Material::CopyOf(*tmpl);
    EXPECT_EQ(mine->name, "Popup");
    EXPECT_EQ(mine->shader, "Particles/Unlit");
    EXPECT_EQ(mine->mainTextureSprite(), tmpl->mainTextureSprite());
    RenderTexture texture(128, 64);
    mine->SetMainTexture(&texture);
    mine->color = Color::white();
    EXPECT_EQ(mine->mainRenderTexture(), &texture);
    // There is one main texture, of either kind: setting a render texture drops the sprite.
    EXPECT_EQ(mine->mainTextureSprite(), nullptr);
    EXPECT_EQ(tmpl->mainTextureSprite(), Looks()->LoadAsset<Sprite>("Dot"));
    EXPECT_EQ(tmpl->color, Color(1, 0.5f, 0, 1));
    // A bare nullptr would fit both the sprite and the render texture overload; the cast picks
    // one. Clearing through it removes the render texture as well, before that local is destroyed.
    mine->SetMainTexture(static_cast<Sprite*>(nullptr));
    EXPECT_FALSE(mine->hasMainTexture());
}

TEST_F(RenderAssets, TheParticleRendererIsFoundBesideItsSystemInTheChildren) {
    GameObject* root = MakeObject("Dash");
    GameObject* effect = MakeObject("Effect");
    effect->transform().SetParent(&root->transform());
    effect->AddComponent<ParticleSystem>();
    auto* renderer = effect->AddComponent<ParticleSystemRenderer>();
    EXPECT_EQ(root->GetComponentInChildren<ParticleSystemRenderer>(), renderer);
    EXPECT_EQ(renderer->flip, Vector3(0, 0, 0));
    // A toggle between 0 and 1: from 0 it gives 1, and a second run would give 0 again.
    renderer->flip.x = renderer->flip.x == 0.0f ? 1.0f : 0.0f;
    EXPECT_EQ(renderer->flip, Vector3(1, 0, 0));
    Material material;
    renderer->material = &material;
    EXPECT_EQ(renderer->material.get(), &material);
}

TEST_F(RenderAssets, AMeshRendererHiddenInOtherCamerasPreRenderIsDrawnByOneCameraOnly) {
    Camera* main = MakeObject("Main")->AddComponent<Camera>();
    Camera* popup = MakeObject("Popup")->AddComponent<Camera>();
    // Lower depth goes first, which the order of names in seen confirms.
    popup->depth = -1;  // renders first
    auto* label = MakeObject("Label")->AddComponent<MeshRenderer>();
    // The label's own camera sees it; every other camera has it switched off around its render.
    auto hide = Camera::onPreRender.Add([&](Camera& c) {
        if (&c != popup) label->SetEnabled(false);
    });
    auto show = Camera::onPostRender.Add([&](Camera& c) {
        if (&c != popup) label->SetEnabled(true);
    });
    std::vector<std::pair<std::string, bool>> seen;
    // Added after hide, so it runs after it: by the time Main is recorded, the label has already
    // been switched off for that camera.
    auto watch = Camera::onPreRender.Add([&](Camera& c) { seen.emplace_back(c.gameObject().name, label->isDrawn()); });
    Step();
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"Popup", true}, {"Main", false}}));
    EXPECT_TRUE(label->isDrawn());  // back on after the frame
    // The events are static and the handlers refer to locals of this test, so all three must be
    // removed before it returns.
    Camera::onPreRender.Remove(hide);
    Camera::onPostRender.Remove(show);
    Camera::onPreRender.Remove(watch);
    (void)main;
}

TEST_F(RenderAssets, AnAtlasGivesItsNamedSpritesCutFromOneImage) {
    SpriteAtlas* atlas = Looks()->LoadAsset<SpriteAtlas>("Hero");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->spriteCount(), 2);
    Sprite* smile = atlas->GetSprite("Hero_Smile");
    ASSERT_NE(smile, nullptr);
    EXPECT_EQ(smile->name, "Hero_Smile");
    EXPECT_EQ(smile->textureRect, Rect(0, 0, 32, 16));
    // The size is in world units, from the rectangle's pixels and not from the whole image.
    EXPECT_EQ(smile->size, Vector2(1.0f, 0.5f));  // 32 x 16 pixels at 32 a unit
    EXPECT_EQ(smile->pivot, Vector2(0.5f, 0.0f));
    EXPECT_EQ(smile->imagePath, (ContentDir() / "StreamingAssets" / "looks" / "Hero.png").string());
    Sprite* frown = atlas->GetSprite("Hero_Frown");
    ASSERT_NE(frown, nullptr);
    EXPECT_EQ(frown->textureRect, Rect(32, 16, 32, 16));
    EXPECT_EQ(frown->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(atlas->GetSprite("Hero_Wink"), nullptr);
    // Not sprites of the bundle themselves, and gone with it.
    EXPECT_EQ(Looks()->LoadAsset<Sprite>("Hero_Smile"), nullptr);
    // Sprites cut from an atlas live as long as the bundle, although LoadAsset does not list them
    // by name.
    Ref<Sprite> held = smile;
    Looks()->Unload(true);
    EXPECT_FALSE(held);
}

TEST_F(RenderAssets, AnAtlasSpriteWithoutARectIsSkippedWithAnError) {
    SpriteAtlas* atlas = Looks()->LoadAsset<SpriteAtlas>("Broken");
    ASSERT_NE(atlas, nullptr);
    // One broken entry costs only itself; the atlas and its other sprite still load.
    EXPECT_EQ(atlas->spriteCount(), 1);
    EXPECT_NE(atlas->GetSprite("Fine"), nullptr);
    EXPECT_TRUE(log.Expect(LogLevel::Error,
                           "looks/Broken.atlas.json (NoRect): a sprite of an atlas needs its \"rect\" in pixels; skipped"));
}

// Waits for one asset request.
class AssetWaiter : public Behaviour {
public:
    Object* got = nullptr;
    int resumedAtFrame = -1;
    // The request is taken by value: the coroutine's own shared pointer keeps it alive while the
    // routine is suspended, which a reference would not do. The frame stays -1 until the wait is
    // over.
    Routine Wait(std::shared_ptr<AssetBundleRequest> op) {
        co_await op;
        got = op->asset();
        resumedAtFrame = static_cast<int>(Runtime::Current().time().frameCount);
    }
};

TEST_F(RenderAssets, AnAsyncAssetLoadCompletesOnALaterFrameAndCanBeAwaited) {
    auto* waiter = MakeObject("waiter")->AddComponent<AssetWaiter>();
    auto request = Looks()->LoadAssetAsync<SpriteAtlas>("Hero");
    auto missing = Looks()->LoadAssetAsync<SpriteAtlas>("Nobody");
    // The name exists, but as an atlas. Asking for it as another type fails just as an unknown
    // name does.
    auto wrongType = Looks()->LoadAssetAsync<Material>("Hero");
    waiter->StartRoutine(waiter->Wait(request));
    EXPECT_FALSE(request->isDone());
    // Until the request is done its asset is null, so callers have to check isDone or await it.
    EXPECT_EQ(request->asset(), nullptr);
    const int asked = static_cast<int>(runtime().time().frameCount);
    Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->failed());
    // Both ways of loading lead to the same object.
    EXPECT_EQ(request->GetAsset<SpriteAtlas>(), Looks()->LoadAsset<SpriteAtlas>("Hero"));
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(missing->asset(), nullptr);
    EXPECT_TRUE(wrongType->failed());
    // A second step leaves the routine room to resume after the request is done. Just a later
    // frame than the asking one is required, not an exact number.
    Step();
    EXPECT_EQ(waiter->got, request->asset());
    EXPECT_GT(waiter->resumedAtFrame, asked);
}

TEST_F(RenderAssets, AnAssetRequestOfABundleUnloadedMeanwhileFails) {
    auto request = Looks()->LoadAssetAsync<Sprite>("Dot");
    // The bundle goes away between request and completion. The request must still finish, as
    // failed, or whoever awaits it would wait forever.
    Looks()->Unload(true);
    Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->asset(), nullptr);
}

}  // namespace
