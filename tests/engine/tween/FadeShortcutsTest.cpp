#include <gtest/gtest.h>

#include "engine/anim/SpriteRenderer.h"
#include "engine/tween/FadeShortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

using Fades = eng::testing::RuntimeFixture;

TEST_F(Fades, FadeShortcutsReachGraphicsGroupsAndSpritesAndDropWithTheirTarget) {
    GameObject* ui = MakeObject("panel");
    auto* image = ui->AddComponent<Image>();
    auto* group = ui->AddComponent<CanvasGroup>();
    GameObject* body = MakeObject("body");
    auto* sprite = body->AddComponent<SpriteRenderer>();

    tween::Fade(*image, 0.0f, 1.0f);
    tween::Fade(*group, 0.5f, 1.0f);
    tween::Fade(*sprite, 0.0f, 1.0f);
    tween::ColorTo(*sprite, Color(1, 0, 0, 0.0f), 2.0f);  // later tween on the same colour wins
    RunFor(0.5f, 0.1f);
    // Linear: halfway at 0.5 s of 1 s (alpha 1 -> 0 gives 0.5; group 1 -> 0.5 gives 0.75).
    EXPECT_NEAR(image->color().a, 0.5f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-4f);
    // ColorTo over 2 s at 0.5 s: g goes 1 -> 0 by a quarter.
    EXPECT_NEAR(sprite->color.g, 0.75f, 1e-4f);

    Destroy(ui);
    Step(0.1f);
    RunFor(1.0f, 0.1f);  // the image's tweens are dropped without touching freed memory
    // 1.6 s of 2 s: g = 1 - 0.8.
    EXPECT_NEAR(sprite->color.g, 0.2f, 1e-4f);
}

}  // namespace
