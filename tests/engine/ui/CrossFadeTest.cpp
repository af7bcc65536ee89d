/*
 * Checks the cross-fades of UI graphics: how they advance with scaled or unscaled time, what
 * replaces or stops them, and how their result combines with other alphas. A fade changes a colour
 * kept beside the graphic's own, and the two are multiplied into the effective colour together
 * with the canvas groups above. Most steps are quarter seconds, which binary floats hold exactly,
 * so the sums do not drift.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FadeTargets.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class CrossFades : public eng::testing::UiFixture {
protected:
    void SetUp() override {
        canvas = MakeCanvas("canvas");
        image = Make<Image>(*canvas, "image", Rect(0, 0, 100, 100));
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
};

TEST_F(CrossFades, UnscaledFadeRunsWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    image->CrossFadeAlpha(0.0f, 1.0f, true);
    Step(0.25f);
    EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 0.75f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 0.5f);
    Step(0.25f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 0.0f);
    EXPECT_FALSE(image->isCrossFading());
}

TEST_F(CrossFades, ScaledFadeWaitsForGameTime) {
    image->CrossFadeAlpha(0.0f, 1.0f, false);
    Time::SetTimeScale(0.0f);
    RunFor(1.0f, 0.25f);
    // A full second of frames has passed without any game time, so the fade is untouched but still
    // counts as running.
    EXPECT_EQ(image->crossFadeAlpha(), 1.0f);
    EXPECT_TRUE(image->isCrossFading());
    Time::SetTimeScale(0.5f);
    Step(0.25f);  // 0.125 s of game time
    EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 0.875f);
}

TEST_F(CrossFades, TheFadeIsItsOwnChannelBesideTheGraphicColour) {
    // What a colour or fade tween writes (the graphic's colour) and the cross-fade
    // (the canvas renderer's colour) are separate and multiply.
    image->SetColor(Color(1.0f, 0.5f, 0.5f, 0.8f));
    image->CrossFadeAlpha(0.5f, 1.0f, true);
    // Written while the cross-fade is running: neither may overwrite the other. The effective
    // alpha ends as 0.4 * 0.5 = 0.2.
    FadeTargets::SetAlpha(*image, 0.4f);  // a tween's step
    RunFor(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(FadeTargets::GetAlpha(*image), 0.4f);
    EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(image->effectiveColor().a, 0.2f);
    EXPECT_FLOAT_EQ(image->effectiveColor().g, 0.5f);
    // The fades live in the UI system alone: nothing else steps them.
    image->CrossFadeAlpha(1.0f, 1.0f, true);
    // The first fade finished in the second above and has left the list, so just the new one is
    // counted.
    EXPECT_EQ(UISystem::Get().runningFadeCount(), 1);
}

TEST_F(CrossFades, ColourFadeWithoutAlphaKeepsTheAlpha) {
    image->SetCrossFadeAlpha(0.3f);
    // The last argument leaves alpha out of the fade, so the target's alpha of 1 is ignored and
    // 0.3 stays.
    image->CrossFadeColor(Color(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, true, false);
    RunFor(0.5f, 0.125f);
    EXPECT_EQ(image->crossFadeColor(), Color(0.0f, 0.0f, 1.0f, 0.3f));
}

TEST_F(CrossFades, ANewFadeReplacesTheRunningOne) {
    image->CrossFadeAlpha(0.0f, 1.0f, true);
    Step(0.25f);
    Step(0.25f);
    ASSERT_FLOAT_EQ(image->crossFadeAlpha(), 0.5f);
    // This fade leaves alpha alone, so an alpha fade still running beside it would show: it would
    // reach 0 within the next half second.
    image->CrossFadeColor(Color(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, true, false);
    RunFor(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 0.5f);  // the alpha fade stopped where it was
    EXPECT_EQ(image->crossFadeColor(), Color(1.0f, 0.0f, 0.0f, 0.5f));
}

TEST_F(CrossFades, NoTimeOrAnInactiveObjectSetsTheEndAtOnce) {
    image->CrossFadeAlpha(0.0f, 0.0f, true);
    EXPECT_EQ(image->crossFadeAlpha(), 0.0f);
    image->gameObject().SetActive(false);
    // The two seconds are ignored because the object is inactive, and the end value is set without
    // a frame passing.
    image->CrossFadeAlpha(1.0f, 2.0f, true);
    EXPECT_EQ(image->crossFadeAlpha(), 1.0f);
    EXPECT_FALSE(image->isCrossFading());
}

TEST_F(CrossFades, DeactivatingStopsTheFadeWhereItIs) {
    image->CrossFadeAlpha(0.0f, 1.0f, true);
    Step(0.25f);
    image->gameObject().SetActive(false);
    RunFor(1.0f, 0.25f);
    image->gameObject().SetActive(true);
    // Being active again does not resume the fade. The alpha stays at the 0.75 reached after the
    // first quarter second.
    RunFor(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 0.75f);
}

TEST_F(CrossFades, CanvasGroupAlphasMultiplyUntilOneIgnoresItsParents) {
    GameObject* panel = &MakeRect(*canvas, "panel", Rect(0, 0, 500, 500))->gameObject();
    // Moved under the panel so that two groups lie above the image, one on the panel and one on
    // the canvas.
    image->transform().SetParent(&panel->transform(), false);
    canvas->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    CanvasGroup* inner = panel->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(image->effectiveColor().a, 0.25f);
    inner->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(image->effectiveColor().a, 0.5f);
    // The same 0.5 now comes from the canvas group. A disabled group loses both its alpha and its
    // ignore flag; if the flag still counted, the result would be 1.
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->effectiveColor().a, 0.5f);
    // Alpha is clamped to 1 when it is set, even on a disabled group.
    inner->SetAlpha(3.0f);
    EXPECT_EQ(inner->alpha(), 1.0f);
}

}  // namespace
