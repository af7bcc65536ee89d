/*
 * Loads the "media" bundle and uses its assets as a game would: clips are looked up by name, and a
 * controller drives an Animator through a state change. The frame steps matter, because the
 * animator's state is read after a frame has run. Unloading comes last, since it destroys the
 * assets used before it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

using MediaAssets = eng::testing::RuntimeFixture;

TEST_F(MediaAssets, BundlesServeClipsAndAnimatorControllers) {
    AssetBundle* bundle = AssetBundle::LoadFromFile("media");
    ASSERT_NE(bundle, nullptr);
    AudioClip* intro = bundle->LoadAsset<AudioClip>("Battle Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_FLOAT_EQ(intro->length, 4.25f);
    ASSERT_NE(bundle->LoadAsset<AudioClip>("Battle Loop"), nullptr);
    AudioClip* tone = bundle->LoadAsset<AudioClip>("Tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_FLOAT_EQ(tone->length, 0.5f);  // 4000 samples at 8 kHz

    AnimatorController* controller = bundle->LoadAsset<AnimatorController>("Knight");
    ASSERT_NE(controller, nullptr);
    GameObject* g = MakeObject("knight");
    auto* animator = g->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetBool("IsRun", true);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));

    // The Ref is taken while the clip is alive. Unload(true) destroys loaded assets, so the Ref
    // then tests false, while the raw intro pointer must not be used again.
    Ref<AudioClip> kept(intro);
    bundle->Unload(true);
    EXPECT_FALSE(kept);
}

}  // namespace
