/*
 * Exercises the camera controller's effects: shakes on the live camera, white and red flashes, the
 * red screen and glows, and the close shot with its slow motion. The fixture hangs virtual cameras
 * under one group, and the controller shakes whichever child is live; a derived fixture adds what
 * the close shot needs. Shakes and slow motion count real time while flashes count game time, so
 * tests step exact frames and look at the frame on either side of an end. The last tests cover a
 * parallax layer, a marker sprite and a logging camera extension in the same scene.
 */
#include <gtest/gtest.h>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraConfiner.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/ClearShot.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"
#include "game/core/GameManager.h"
#include "game/stages/CameraConfinerExtension.h"
#include "game/stages/CameraController.h"
#include "game/stages/CameraTest.h"
#include "game/stages/Parallax.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// Exact binary steps, so the quarter-second hold and the climb land on exact values.
constexpr float kDt = 0.0625f;

// The settings are there for the game manager that pauses.
class CameraControllerTest : public SaveFixture {
protected:
    CameraControllerTest() {
        camera = MakeObject("Main Camera")->AddComponent<CameraController>();
        eng::GameObject* rig = MakeObject("Virtual Camera Rig");
        group = rig->AddComponent<eng::ClearShot>();
        camera->ClearShotCamera = group;
        // The group's only child at first, and therefore live. Its priority of 10 lets a test take
        // the view away by adding a child at 15.
        battle = AddChildCamera("Battle Camera", 10);
        battleNoise = battle->gameObject().AddComponent<eng::CameraNoise>();
    }
    // The time scale is global, so a pause or slow motion left behind would carry over into the
    // next test.
    ~CameraControllerTest() override { eng::Time::SetTimeScale(1.0f); }

    eng::VirtualCamera* AddChildCamera(const std::string& name, int priority) {
        eng::GameObject* child = MakeObject(name);
        child->transform().SetParent(&group->transform());
        auto* vcam = child->AddComponent<eng::VirtualCamera>();
        vcam->priority = priority;
        return vcam;
    }
    eng::Image* MakeImage(const std::string& name) { return MakeObject(name)->AddComponent<eng::Image>(); }

    CameraController* camera = nullptr;
    eng::ClearShot* group = nullptr;
    eng::VirtualCamera* battle = nullptr;
    eng::CameraNoise* battleNoise = nullptr;
};

TEST_F(CameraControllerTest, AShakeRunsOutInRealTimeEvenWhilePaused) {
    // The three numbers are strength, seconds and frequency: 2 lands in the amplitude gain, 3 in
    // the frequency gain, and 0.5 is counted down.
    camera->Shake({2.0f, 0.5f, 3.0f});
    EXPECT_FLOAT_EQ(battleNoise->amplitudeGain, 2.0f);
    EXPECT_FLOAT_EQ(battleNoise->frequencyGain, 3.0f);
    eng::Time::SetTimeScale(0.0f);
    RunFor(0.5f, kDt);  // 0.5 s of real time left: 8 frames bring it to 0
    EXPECT_TRUE(camera->IsShaking());
    EXPECT_FLOAT_EQ(battleNoise->amplitudeGain, 2.0f);
    Step(kDt);  // the first frame after the time has run out
    EXPECT_FALSE(camera->IsShaking());
    EXPECT_FLOAT_EQ(battleNoise->amplitudeGain, 0.0f);
    EXPECT_FLOAT_EQ(battleNoise->frequencyGain, 0.0f);
}

TEST_F(CameraControllerTest, ASecondShakeReplacesTheFirst) {
    camera->Shake({2.0f, 0.5f, 3.0f});
    RunFor(0.25f, kDt);
    // The new shake replaces the old one in full: the 0.25 s still left are not added to its own 1
    // s.
    camera->Shake({5.0f, 1.0f, 7.0f});
    EXPECT_FLOAT_EQ(battleNoise->amplitudeGain, 5.0f);
    EXPECT_FLOAT_EQ(battleNoise->frequencyGain, 7.0f);
    EXPECT_FLOAT_EQ(camera->ShakeTimeLeft(), 1.0f);
    // Sixteen frames bring the time left to 0, and the seventeenth ends the shake.
    RunFor(1.0f, kDt);
    EXPECT_TRUE(camera->IsShaking());  // the first would have ended by now
    Step(kDt);
    EXPECT_FALSE(camera->IsShaking());
}

TEST_F(CameraControllerTest, ANewShakeOnAnotherLiveCameraStillsTheOneShakenBefore) {
    camera->Shake({2.0f, 5.0f, 3.0f});
    eng::VirtualCamera* close = AddChildCamera("Close Camera", 15);  // now the live child
    auto* closeNoise = close->gameObject().AddComponent<eng::CameraNoise>();
    ASSERT_EQ(camera->VirtualCamera(), close);
    camera->Shake({4.0f, 0.5f, 6.0f});
    // The first shake had 5 s to run and no frame has passed, so the zero gains can only come from
    // the second call. The controller has to remember which camera it shook, as that one is no
    // longer live.
    EXPECT_FLOAT_EQ(battleNoise->amplitudeGain, 0.0f);
    EXPECT_FLOAT_EQ(battleNoise->frequencyGain, 0.0f);
    EXPECT_FLOAT_EQ(closeNoise->amplitudeGain, 4.0f);
}

TEST_F(CameraControllerTest, NoShakeWithoutALiveCameraOrWithoutANoiseStage) {
    battle->gameObject().SetActive(false);  // no enabled child: no live camera
    camera->Shake({2.0f, 0.5f, 3.0f});
    EXPECT_FALSE(camera->IsShaking());

    // This camera is live but carries no noise stage, so there are no gains to set and the call
    // starts nothing.
    eng::VirtualCamera* bare = AddChildCamera("Bare Camera", 10);
    ASSERT_EQ(camera->VirtualCamera(), bare);
    camera->Shake({2.0f, 0.5f, 3.0f});
    EXPECT_FALSE(camera->IsShaking());
}

TEST_F(CameraControllerTest, ARunningShakeWaitsWhileTheLiveChildIsNotAPlainCamera) {
    camera->Shake({2.0f, 0.25f, 3.0f});
    // A nested group takes the view: nothing decays, nothing is reset.
    eng::GameObject* nested = MakeObject("Nested Group");
    nested->transform().SetParent(&group->transform());
    // 15 beats the battle camera's 10, so the live child is now a group, which VirtualCamera()
    // reports as null.
    nested->AddComponent<eng::ClearShot>()->priority = 15;
    EXPECT_EQ(camera->VirtualCamera(), nullptr);
    RunFor(1.0f, kDt);
    EXPECT_TRUE(camera->IsShaking());
    EXPECT_FLOAT_EQ(camera->ShakeTimeLeft(), 0.25f);
    nested->SetActive(false);
    // The battle camera is live again and the countdown resumes where it stopped: four frames use
    // up the 0.25 s, and the fifth resets the gains.
    RunFor(0.25f, kDt);
    EXPECT_TRUE(camera->IsShaking());
    Step(kDt);
    EXPECT_FALSE(camera->IsShaking());
    EXPECT_FLOAT_EQ(battleNoise->amplitudeGain, 0.0f);
}

TEST_F(CameraControllerTest, ASecondWhiteFlashRestartsFromClearAndHidesAfterItsOwnStay) {
    eng::Image* flash = MakeImage("Flash");
    flash->SetEnabled(false);
    camera->FlashImage = flash;
    // Alpha climbs from 0 to 1 over 0.5 s, so it is 0.5 after 0.25 s, and the image is hidden 0.5
    // s after the call.
    camera->FlashScreen(0.5f, 0.5f);
    EXPECT_TRUE(flash->enabled());
    EXPECT_FLOAT_EQ(flash->color().a, 0.0f);
    RunFor(0.25f, kDt);
    EXPECT_NEAR(flash->color().a, 0.5f, 1e-5f);
    camera->FlashScreen(0.5f, 0.5f);
    EXPECT_TRUE(flash->enabled());  // the first flash's hiding ran and the second showed it again
    EXPECT_FLOAT_EQ(flash->color().a, 0.0f);
    EXPECT_FLOAT_EQ(flash->color().r, 1.0f);
    RunFor(0.4375f, kDt);  // 0.6875 s after the first call: its hiding is gone with it
    EXPECT_TRUE(flash->enabled());
    Step(kDt);  // 0.5 s after the second call
    EXPECT_FALSE(flash->enabled());
}

TEST_F(CameraControllerTest, TheFlashesRunInGameTimeAndTheRedOneEndsInactive) {
    eng::Image* red = MakeImage("Red Flash");
    red->gameObject().SetActive(false);
    camera->RedFlashImage = red;
    camera->FlashRed(0.15f, 0.15f);
    EXPECT_TRUE(red->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(red->color().r, 1.0f);
    EXPECT_FLOAT_EQ(red->color().g, 0.0f);
    eng::Time::SetTimeScale(0.0f);  // a paused game holds it
    RunFor(1.0f, kDt);
    EXPECT_TRUE(red->gameObject().activeSelf());
    eng::Time::SetTimeScale(1.0f);
    RunFor(0.125f, kDt);
    // The red flash climbs towards 0.225 rather than 1. After 0.125 s of its 0.15 s it stands at
    // 0.225 x 0.125 / 0.15 = 0.1875.
    EXPECT_NEAR(red->color().a, 0.225f * 0.125f / 0.15f, 1e-4f);
    // This third frame brings game time to 0.1875 s, past the 0.15 s, so the flash is over. Both
    // the image and its object are switched off.
    RunFor(0.0625f, kDt);
    EXPECT_FALSE(red->enabled());
    EXPECT_FALSE(red->gameObject().activeSelf());
}

TEST_F(CameraControllerTest, DisablingTheControllerHidesTheWhiteFlash) {
    eng::Image* flash = MakeImage("Flash");
    camera->FlashImage = flash;
    camera->FlashScreen(0.5f, 2.0f);
    // No frame has run since the call, so alpha is still 0 and the hiding lies ahead. Disabling
    // has to finish the fade and hide the image itself, or the image would stay on screen.
    camera->SetEnabled(false);
    EXPECT_FALSE(flash->enabled());
    EXPECT_FLOAT_EQ(flash->color().a, 1.0f);  // the fade was completed, not left half way
}

TEST_F(CameraControllerTest, TheRedScreenAndTheGlowsFollowTheirSwitches) {
    eng::Image* screen = MakeImage("Red Screen");
    screen->SetEnabled(false);
    camera->RedScreenImage = screen;
    auto* buff = MakeObject("Buff Glow")->AddComponent<eng::ParticleSystem>();
    buff->gameObject().SetActive(false);
    camera->BuffScreenParticle = buff;
    camera->RedScreen(true);
    EXPECT_TRUE(screen->enabled());
    // Switching a glow on activates its object and also starts it playing; switching it off
    // deactivates the object.
    camera->BuffParticle(true);
    EXPECT_TRUE(buff->gameObject().activeSelf());
    EXPECT_TRUE(buff->isPlaying());
    camera->BuffParticle(false);
    EXPECT_FALSE(buff->gameObject().activeSelf());
    camera->DebuffParticle(true);  // no debuff glow in this scene: ignored
    camera->RedScreen(false);
    EXPECT_FALSE(screen->enabled());
}

// From 0.3 a quarter second of hold: four frames of 1/16 s, the first lowering at the
// call itself. Then each frame adds 1/16 / 5 = 0.0125: 56 frames, 3.5 s, up to 1.
TEST_F(CameraControllerTest, TheSlowMotionHoldsAQuarterSecondThenClimbsBackToOneInRealTime) {
    // Gives the clock a real frame time of 1/16 s before the call, since the call itself takes one
    // such frame off the hold.
    Step(kDt);
    camera->IntenseLine(true);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.3f);
    // The call leaves 0.1875 s of the hold and these three frames bring it to 0, so the climb
    // starts with the next one.
    RunFor(3.0f * kDt, kDt);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.3f);
    Step(kDt);
    EXPECT_NEAR(eng::Time::timeScale(), 0.3125f, 1e-6f);
    RunFor(10.0f * kDt, kDt);
    EXPECT_NEAR(eng::Time::timeScale(), 0.4375f, 1e-5f);
    RunFor(44.0f * kDt, kDt);  // 55 climbing frames: 0.9875
    EXPECT_NEAR(eng::Time::timeScale(), 0.9875f, 1e-5f);
    // The first of these frames reaches 1 and the others must not go beyond it. The comparison is
    // exact, though 56 rounded additions need not sum to 1, so the scale has to be pinned there.
    RunFor(5.0f * kDt, kDt);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    RunFor(1.0f, kDt);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(CameraControllerTest, ASecondIntenseShotStartsASecondClimbAndTheTwoAddUp) {
    Step(kDt);
    camera->IntenseLine(true);
    RunFor(2.0f * kDt, kDt);
    camera->IntenseLine(true);  // back to 0.3, with a hold of its own
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.3f);
    // Before this frame the first shot has 0.0625 s of hold left and the second 0.1875 s. The
    // first is used up here and climbs from the next frame on; the second is used up two frames
    // later.
    Step(kDt);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.3f);
    Step(kDt);  // the first climbs, the second holds
    EXPECT_NEAR(eng::Time::timeScale(), 0.3125f, 1e-6f);
    Step(kDt);
    EXPECT_NEAR(eng::Time::timeScale(), 0.325f, 1e-6f);
    // Each climb adds 0.0125 per frame, so together they add 0.025: 0.325 becomes 0.35 and then
    // 0.375.
    Step(kDt);  // both climb from here
    EXPECT_NEAR(eng::Time::timeScale(), 0.35f, 1e-6f);
    Step(kDt);
    EXPECT_NEAR(eng::Time::timeScale(), 0.375f, 1e-6f);
}

TEST_F(CameraControllerTest, TheSlowMotionWaitsOutAPauseAndNeverLiftsIt) {
    GameManager* game = GameManager::Instance();
    // A pause is two settings here, the manager's flag and a time scale of 0, and the test changes
    // both each time.
    game->SetPaused(true);
    eng::Time::SetTimeScale(0.0f);
    Step(kDt);
    camera->IntenseLine(true);
    // The shot was asked for during the pause. Writing 0.3 now would set the paused game moving,
    // so the scale has to stay at 0.
    RunFor(1.0f, kDt);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    game->SetPaused(false);
    eng::Time::SetTimeScale(1.0f);
    // The first frame after the pause brings the scale down from 1 to 0.3, and the hold starts
    // from there.
    Step(kDt);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.3f);
    RunFor(5.0f * kDt, kDt);  // the hold ends and the climb begins
    EXPECT_GT(eng::Time::timeScale(), 0.3f);
    // The pause below overwrites the scale with 0, so the value reached by the climb is kept here
    // and put back afterwards.
    const float before = eng::Time::timeScale();

    game->SetPaused(true);
    eng::Time::SetTimeScale(0.0f);
    RunFor(5.0f, kDt);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    game->SetPaused(false);
    eng::Time::SetTimeScale(before);
    // One frame adds a single step of 0.0125: the 5 s of pause neither moved the climb on nor
    // saved up time for it.
    Step(kDt);
    EXPECT_NEAR(eng::Time::timeScale(), before + 0.0125f, 1e-6f);
}

// Adds the parts of a full close shot: a confiner on the live camera, a registered player to
// follow, a close camera with a confiner of its own, and the speed lines.
class IntenseShotTest : public CameraControllerTest {
protected:
    IntenseShotTest() {
        liveShape = battle->gameObject().AddComponent<eng::CameraConfiner>();
        liveShape->points = {{0, 0}, {30, 0}, {30, 10}, {0, 10}};
        // Left outside the group, so it does not compete with the battle camera for the place of
        // live child.
        close = MakeObject("Intense Camera")->AddComponent<eng::VirtualCamera>();
        close->priority = 1;
        closeShape = close->gameObject().AddComponent<eng::CameraConfiner>();
        camera->IntenseVCam = close;
        lines = MakeObject("Speed Lines")->AddComponent<eng::ParticleSystem>();
        lines->gameObject().SetActive(false);
        camera->IntenseParticle = lines;
        MakeObject("Character Manager")->AddComponent<CharacterManager>();
        eng::GameObject* body = MakeObject("Knight");
        knight = body->AddComponent<Character>();
        knight->CharacterType = CharacterTypes::Player;
        // The controller is never handed the knight; it has to find the player to follow among the
        // registered characters.
        CharacterManager::TryGetInstance()->AddCharacter(knight);
    }
    eng::CameraConfiner* liveShape = nullptr;
    eng::VirtualCamera* close = nullptr;
    eng::CameraConfiner* closeShape = nullptr;
    eng::ParticleSystem* lines = nullptr;
    Character* knight = nullptr;
};

TEST_F(IntenseShotTest, TheIntenseCameraTakesTheViewAndGivesItBackAtOnce) {
    camera->IntenseLine(true);
    EXPECT_EQ(close->priority, 20);
    EXPECT_EQ(close->follow.get(), &knight->transform());
    // The close camera takes over the live camera's outline, so the close shot keeps to the same
    // bounds.
    EXPECT_EQ(closeShape->points, liveShape->points);
    EXPECT_TRUE(lines->gameObject().activeSelf());
    EXPECT_TRUE(lines->isPlaying());
    RunFor(0.1f, kDt);
    camera->IntenseLine(false);
    EXPECT_EQ(close->priority, 1);
    EXPECT_FALSE(lines->main.loop);  // the current cycle plays out
    EXPECT_LT(eng::Time::timeScale(), 1.0f);  // the slow motion goes on
    // Giving the view back does not cut the slow motion short. Hold and climb last 0.25 + 3.5 =
    // 3.75 s, which 4 s more cover.
    RunFor(4.0f, kDt);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(IntenseShotTest, WithoutAConfinerOnTheLiveCameraOnlyTheSlowMotionRuns) {
    battle->gameObject().SetActive(false);
    // This camera is live but has no confiner, so there is no outline for the close camera to
    // copy. The shot is not taken and the speed lines stay off, yet the time scale still drops.
    AddChildCamera("Plain Camera", 10)->gameObject().AddComponent<eng::CameraNoise>();
    camera->IntenseLine(true);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.3f);
    EXPECT_EQ(close->priority, 1);
    EXPECT_FALSE(lines->gameObject().activeSelf());
}

TEST_F(CameraControllerTest, AParallaxLayerFollowsTheCameraAtItsFraction) {
    eng::GameObject* view = MakeObject("View");
    auto* cam = view->AddComponent<eng::Camera>();
    eng::GameObject* layer = MakeObject("Hills");
    layer->transform().SetPosition({4.0f, 2.0f, 1.0f});
    auto* parallax = layer->AddComponent<Parallax>();
    parallax->ParallaxCamera = cam;
    parallax->ParallaxEffect = 0.5f;
    Step(0.02f);  // starts at x = 4
    view->transform().SetPosition({10.0f, 3.0f, -10.0f});
    Step(0.02f);  // one physics step
    // The layer adds half of the camera's x to its own start: 4 + 0.5 x 10 = 9. Its y and z stay,
    // although the camera moved on those axes too.
    EXPECT_EQ(layer->transform().position(), eng::Vector3(9.0f, 2.0f, 1.0f));
}

TEST_F(CameraControllerTest, AMarkerSpriteIsHiddenFromTheMainCameraOnly) {
    eng::GameObject* mainView = MakeObject("Main View");
    mainView->tag = "MainCamera";
    auto* mainCam = mainView->AddComponent<eng::Camera>();
    auto* mapCam = MakeObject("Map View")->AddComponent<eng::Camera>();
    eng::GameObject* marker = MakeObject("Marker");
    auto* sprite = marker->AddComponent<eng::SpriteRenderer>();
    marker->AddComponent<CameraTest>();
    // The render events are raised by hand. The sprite is off only between the main camera's two
    // events, so the map camera still draws it.
    eng::Camera::onPreRender.Raise(*mapCam);
    EXPECT_TRUE(sprite->enabled());
    eng::Camera::onPreRender.Raise(*mainCam);
    EXPECT_FALSE(sprite->enabled());
    eng::Camera::onPostRender.Raise(*mainCam);
    EXPECT_TRUE(sprite->enabled());
    marker->SetActive(false);  // the notifications go with it
    // Enabling the component on an inactive object must not bring the notifications back.
    marker->GetComponent<CameraTest>()->SetEnabled(true);
    eng::Camera::onPreRender.Raise(*mainCam);
    EXPECT_TRUE(sprite->enabled());
}

TEST_F(CameraControllerTest, TheDiagnosticExtensionLogsTheRealCameraWhenItLagsBehind) {
    eng::GameObject* view = MakeObject("Real Camera");
    auto* real = view->AddComponent<eng::Camera>();
    view->transform().SetPosition({1.0f, 2.0f, -10.0f});
    auto* extension = battle->gameObject().AddComponent<CameraConfinerExtension>();
    extension->RealCamera = real;
    battle->transform().SetPosition({5.0f, 2.0f, -10.0f});
    eng::CameraState state;
    extension->OnPostPipelineStage(*battle, eng::CameraStage::Aim, state, kDt);  // moved since the start
    EXPECT_FALSE(log.ContainsSubstring("(1.00, 2.00, -10.00)"));
    extension->OnPostPipelineStage(*battle, eng::CameraStage::Body, state, kDt);  // other stages: nothing
    // The virtual camera has now stood still at (5, 2) since the last Aim call while the real one
    // is at (1, 2). That gap is what gets logged, as the real camera's position with two decimals.
    extension->OnPostPipelineStage(*battle, eng::CameraStage::Aim, state, kDt);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "(1.00, 2.00, -10.00)"));
}

}  // namespace
}  // namespace game::testing
