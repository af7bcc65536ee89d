/*
 * Plays scripted touches and key presses into a map controller and checks the virtual camera, the
 * window stack and the scene loader for the result. A gesture is a run of Fingers calls: each
 * replaces the static touch set and advances one frame, so the order of the calls is the order of
 * the frames, and Size and View then read the virtual camera back. A table of arrangements covers
 * the cases where the back key must stay silent. Another fixture reuses the map setup, with the
 * map switched off, for a drag mover.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/audio_ui/BackButton.h"
#include "game/core/SceneLoader.h"
#include "game/stages/CameraDrag.h"
#include "game/stages/MapController.h"
#include "game/story/DialogueManager.h"
#include "game/story/VideoHandler.h"
#include "tests/game/audio_ui/ModalWindowFixture.h"

namespace game::testing {
namespace {

using eng::InputSource;
using eng::Touch;
using eng::TouchPhase;
using eng::Vector2;

// The map over the window fixture's screen: a 1920 x 1080 camera of size 5 (half width
// 5 * 1920 / 1080), a 40 x 20 map around the origin, a pan factor of 10, zoom limits 2 to 6.
// The fixture's full-screen button lies under every finger, so pointer 0 is over the UI
// only while a test puts it there.
class MapControllerTest : public ModalWindowFixture {
public:
    using eng::testing::RuntimeFixture::MakeObject;
    using ModalWindowFixture::manager;

protected:
    // The camera object stays inactive while its controller is wired. On an active object the
    // controller looks at its references as soon as it is added, as the test of missing parts at
    // the end shows.
    MapControllerTest() {
        eng::GameObject* bounds = MakeObject("Map Bounds");
        bounds->AddComponent<eng::BoxCollider2D>()->size = Vector2(40.0f, 20.0f);
        vcam = MakeObject("Map Camera")->AddComponent<eng::VirtualCamera>();
        eng::GameObject* camera = MakeObject("Main Camera");
        camera->SetActive(false);
        camera->AddComponent<eng::Camera>()->orthographicSize = 5.0f;
        map = camera->AddComponent<MapController>();
        map->VCamera = vcam;
        map->BoundShape2D = bounds->GetComponent<eng::BoxCollider2D>();
        map->PanSpeed = 10.0f;
        map->ZoomBoundMin = 2.0f;
        map->ZoomBoundMax = 6.0f;
        camera->SetActive(true);
        vcam->lens.orthographicSize = 5.0f;
    }
    // Touches and keys are static state, so a finger still down at the end of one test would reach
    // the next.
    ~MapControllerTest() override { InputSource::ReleaseAll(); }

    static Touch Finger(int id, Vector2 at, TouchPhase phase) { return Touch{id, at, Vector2(0, 0), phase}; }
    // The list is the complete set for the frame: a finger left out of it counts as lifted, which
    // is how the pinch test ends its pinch.
    void Fingers(std::vector<Touch> touches) {
        InputSource::SetTouches(std::move(touches));
        Step(kDt);
    }
    float Size() const { return vcam->lens.orthographicSize; }
    eng::Vector3 View() const { return vcam->transform().position(); }

    void PressBack() {
        InputSource::PressKey(eng::KeyCode::Escape);
        Step(kDt);
        InputSource::ReleaseKey(eng::KeyCode::Escape);
        Step(kDt);
    }

    static constexpr float kHalfWidth = 5.0f * 1920.0f / 1080.0f;

    eng::VirtualCamera* vcam = nullptr;
    MapController* map = nullptr;
};

// A zoom needs an earlier gap to compare with, so the first frame just takes note of 100 px and
// sets the flag. From then on a pixel of spread takes 0.05 off the size: the last step goes from
// 120 to 500 px, and 4 - 380 * 0.05 = -15 is held at ZoomBoundMin.
TEST_F(MapControllerTest, APinchZoomsFromItsSecondFrameAndSnapsBackWhenAFingerLifts) {
    const Vector2 a(900, 500);
    Fingers({Finger(0, a, TouchPhase::Began), Finger(1, Vector2(1000, 500), TouchPhase::Began)});
    EXPECT_FLOAT_EQ(Size(), 5.0f) << "the first two-finger frame only starts the pinch";
    EXPECT_TRUE(map->WasZoomingLastFrame());

    // 100 px apart, then 140: 5 - 40 * 0.05.
    Fingers({Finger(0, a, TouchPhase::Stationary), Finger(1, Vector2(1040, 500), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(Size(), 3.0f);
    // Closing by 20: 3 + 1.
    Fingers({Finger(0, a, TouchPhase::Stationary), Finger(1, Vector2(1020, 500), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(Size(), 4.0f);
    // Spreading by 380 would reach -15: held at the limit.
    Fingers({Finger(0, a, TouchPhase::Stationary), Finger(1, Vector2(1400, 500), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(Size(), 2.0f);

    // Finger 0 stays and did not move: the size is back at once and nothing pans.
    Fingers({Finger(0, a, TouchPhase::Stationary)});
    EXPECT_FLOAT_EQ(Size(), 5.0f);
    EXPECT_FALSE(map->WasZoomingLastFrame());
    EXPECT_FLOAT_EQ(View().x, 0.0f);
}

TEST_F(MapControllerTest, DraggingRightMovesTheViewLeftAndStopsAtTheMapsEdge) {
    Fingers({Finger(0, Vector2(960, 540), TouchPhase::Began)});
    // 192 px is a tenth of the view: ten times that, against the finger.
    Fingers({Finger(0, Vector2(1152, 540), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(View().x, -1.0f);
    EXPECT_FLOAT_EQ(View().y, 0.0f);
    // The finger is now 960 px from where it went down, half the view, which makes 0.5 * 10 = 5.
    // The earlier shift of 1 is part of that 5, not added to it, unlike in the drag mover below.
    Fingers({Finger(0, Vector2(1920, 540), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(View().x, -5.0f);
    // A long drag: the view's corner, at the starting size, meets the map's.
    Fingers({Finger(0, Vector2(0, 0), TouchPhase::Began)});
    // A full view width and height ask for 10 units on both axes: x from -5 to -15, y from 0 to
    // -10. Both pass the limits and stop at about -11.11 and -5.
    Fingers({Finger(0, Vector2(1920, 1080), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(View().x, -20.0f + kHalfWidth);
    EXPECT_FLOAT_EQ(View().y, -10.0f + 5.0f);
    EXPECT_FLOAT_EQ(View().z, 0.0f);
    // Ended and stationary touches do not pan.
    Fingers({Finger(0, Vector2(0, 0), TouchPhase::Ended)});
    EXPECT_FLOAT_EQ(View().x, -20.0f + kHalfWidth);
}

TEST_F(MapControllerTest, WithoutInverseTheViewMovesWithTheFinger) {
    map->Inverse = false;
    Fingers({Finger(0, Vector2(960, 540), TouchPhase::Began)});
    Fingers({Finger(0, Vector2(1152, 432), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(View().x, 1.0f);
    EXPECT_FLOAT_EQ(View().y, -1.0f);
}

TEST_F(MapControllerTest, OnlyThePanFingerPans) {
    Fingers({Finger(3, Vector2(960, 540), TouchPhase::Began)});
    Fingers({Finger(4, Vector2(1152, 540), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(View().x, 0.0f);
}

TEST_F(MapControllerTest, LimitsThatCrossHoldTheViewAtOneOfThem) {
    // A map narrower than the view: -2 + 8.89 lies above 2 - 8.89.
    map->gameObject().SetActive(false);
    map->BoundShape2D->GetComponent<eng::BoxCollider2D>()->size = Vector2(4.0f, 20.0f);
    // Taken before Destroy, as the object is reached through the controller that is about to go. A
    // new controller then starts up with the 4-wide box, after a frame that lets the old one leave
    // the object.
    eng::GameObject& camera = map->gameObject();
    eng::Destroy(map);
    Step(kDt);
    map = camera.AddComponent<MapController>();
    map->VCamera = vcam;
    map->BoundShape2D = eng::GameObject::Find("Map Bounds")->GetComponent<eng::BoxCollider2D>();
    map->PanSpeed = 10.0f;
    camera.SetActive(true);
    Fingers({Finger(0, Vector2(960, 540), TouchPhase::Began)});
    Fingers({Finger(0, Vector2(1152, 540), TouchPhase::Moved)});
    // The drag asks for -1, which is below the lower limit of 6.89 and above the upper limit of
    // -6.89 at once. The expected 6.89 means that the lower limit wins.
    EXPECT_FLOAT_EQ(View().x, -2.0f + kHalfWidth) << "below the lower limit";
}

TEST_F(MapControllerTest, TouchesOverTheUIDoNothingUnlessTheEventSystemIsTheWorldMaps) {
    // Moved off 5 on purpose: a single touch that gets through puts the size back to 5, so a size
    // still at 3 shows that the touch was dropped before that step.
    vcam->lens.orthographicSize = 3.0f;
    events->SetPointerPosition(0, Vector2(960, 540));  // over the screen's button
    Fingers({Finger(0, Vector2(960, 540), TouchPhase::Began)});
    Fingers({Finger(0, Vector2(1152, 540), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(View().x, 0.0f);
    EXPECT_FLOAT_EQ(Size(), 3.0f) << "not even the size is reset";
    Fingers({Finger(0, Vector2(900, 540), TouchPhase::Began), Finger(1, Vector2(1000, 540), TouchPhase::Began)});
    EXPECT_FALSE(map->WasZoomingLastFrame());

    events->gameObject().tag = "World Map";
    Fingers({Finger(0, Vector2(960, 540), TouchPhase::Began)});
    EXPECT_FLOAT_EQ(Size(), 5.0f);
    Fingers({Finger(0, Vector2(1152, 540), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(View().x, -1.0f);

    events->gameObject().tag = "Untagged";
    events->RemovePointer(0);
    // From 1152 back to 960 is a tenth of the view to the left, so this 0 is a pan from -1, not a
    // touch that was dropped.
    Fingers({Finger(0, Vector2(960, 540), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(View().x, 0.0f) << "off the UI the finger pans again";
}

TEST_F(MapControllerTest, TheBackKeyAsksWhetherToReturnToTheTitle) {
    PressBack();
    ModalWindow* question = Top();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->TitleText->text(), "Are you sure?");
    EXPECT_EQ(question->DescText->text(), "Do you want to return to the Title Screen?");
    EXPECT_EQ(manager->blackoutConditionStack(), std::vector<bool>{true});
    question->Button1->Press();  // yes
    ASSERT_NE(SceneLoader::TryGetInstance(), nullptr);
    EXPECT_TRUE(SceneLoader::TryGetInstance()->IsLoading());
}

TEST_F(MapControllerTest, TheBackKeyQuestionSpeaksIndonesian) {
    eng::Localization::SetLanguage("Indonesian");
    PressBack();
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->TitleText->text(), "Apakah anda yakin?");
    EXPECT_EQ(Top()->DescText->text(), "Apakah anda ingin kembali ke Menu Utama?");
    eng::Localization::SetLanguage("English");
}

struct BackCase {
    const char* what;
    // Runs outside the fixture class and gets the fixture as an argument, so what it uses must be
    // public; MakeObject and manager are re-exported above for that.
    std::function<void(MapControllerTest&)> arrange;
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.what; }

class MapBackKeyHeld : public MapControllerTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(MapBackKeyHeld, AsksNothing) {
    GetParam().arrange(*this);
    // Counted after the arrangement, because the WindowOpen case puts a window on the stack
    // itself. The key must add none to what is there.
    const size_t before = manager->ActiveModalWindowStack.size();
    PressBack();
    EXPECT_EQ(manager->ActiveModalWindowStack.size(), before);
}

const BackCase kBackCases[] = {
    {"WindowOpen", [](MapControllerTest& f) { f.manager->Message("Notice", "Open."); }},
    {"BackButtonRegistered",
     [](MapControllerTest& f) {
         eng::GameObject* g = f.MakeObject("Close");
         g->AddComponent<eng::Button>();
         g->AddComponent<BackButton>();
     }},
    {"BackKeySwitchedOff", [](MapControllerTest& f) { f.manager->SetEnableBackButton(false); }},
    {"SceneLoading", [](MapControllerTest&) { SceneLoader::Instance()->LoadSceneAsync("Equipment"); }},
    {"DialogueRunning",
     [](MapControllerTest& f) {
         f.MakeObject("DialogueManager")->AddComponent<DialogueEngine::DialogueManager>()->SetIsActive(true);
     }},
    {"ChapterCardShown",
     [](MapControllerTest& f) {
         // The dialogue is not set active here, so the chapter card has to hold the key by itself.
         f.MakeObject("DialogueManager")->AddComponent<DialogueEngine::DialogueManager>()->ActivateChapterInfo(true);
     }},
    {"VideoPlaying",
     [](MapControllerTest& f) { f.MakeObject("VideoHandler")->AddComponent<VideoHandler>()->SetIsPlaying(true); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, MapBackKeyHeld, ::testing::ValuesIn(kBackCases),
                         [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.what); });

TEST_F(MapControllerTest, SceneButtonsIgnoreTapsWhileASceneLoads) {
    map->GoToEquipment();
    ASSERT_TRUE(SceneLoader::TryGetInstance()->IsLoading());
    // The loader would warn of a second load.
    map->GoToArmorWorkshop();
    map->GoToFamiliarWorkshop();
    map->GoToTitleScreen();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

// --- the drag mover ---

class CameraDragTest : public MapControllerTest {
protected:
    // Both components would answer the same touches, so the map is switched off at the end. No
    // speed is set on the drag mover: the factor of 2 in the test below is the component's own.
    CameraDragTest() {
        eng::GameObject* camera = MakeObject("Drag Camera");
        camera->SetActive(false);
        camera->AddComponent<eng::Camera>();
        target = MakeObject("Target");
        drag = camera->AddComponent<CameraDrag>();
        drag->Follow = target;
        camera->SetActive(true);
        map->SetEnabled(false);
    }
    eng::GameObject* target = nullptr;
    CameraDrag* drag = nullptr;
};

TEST_F(CameraDragTest, EachMovedFrameShiftsByTheWholeDragFromItsStart) {
    Fingers({Finger(0, Vector2(960, 540), TouchPhase::Began)});
    // A tenth of the width, times 2, against the finger; again on the next moved frame.
    Fingers({Finger(0, Vector2(1152, 540), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(target->transform().position().x, -0.2f);
    // The finger is where it was in the frame before. Measured from frame to frame this would add
    // nothing; measured from the start of the drag it adds -0.2 again.
    Fingers({Finger(0, Vector2(1152, 540), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(target->transform().position().x, -0.4f);
    Fingers({Finger(0, Vector2(1152, 540), TouchPhase::Stationary)});
    Fingers({Finger(0, Vector2(1152, 540), TouchPhase::Ended)});
    EXPECT_FLOAT_EQ(target->transform().position().x, -0.4f);
    drag->Inverse = false;
    Fingers({Finger(0, Vector2(960, 540), TouchPhase::Began)});
    Fingers({Finger(0, Vector2(960, 648), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(target->transform().position().y, 0.2f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

using eng::InputSource;
using eng::Touch;
using eng::TouchPhase;
using eng::Vector2;

class MapControllerParts : public GameFixture {};

TEST_F(MapControllerParts, AMissingCameraOrBoundsIsSaidAndTouchesAreHarmless) {
    eng::GameObject* camera = MakeObject("Main Camera");
    camera->AddComponent<eng::Camera>();
    // Added to an active object with nothing set, so both warnings must be in the log before a
    // frame has run.
    camera->AddComponent<MapController>();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "MapController on 'Main Camera' has no BoundShape2D; the view is held at the origin. "
                             "Set the map's bounding shape"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "MapController on 'Main Camera' has no VCamera; the map neither pans nor zooms. "
                             "Set the map's virtual camera"));
    // The 80 px drag has no expectation after it: the test passes when both frames run through
    // without a crash.
    InputSource::SetTouches({Touch{0, Vector2(10, 10), Vector2(), TouchPhase::Began}});
    Step();
    InputSource::SetTouches({Touch{0, Vector2(90, 10), Vector2(), TouchPhase::Moved}});
    Step();
    InputSource::ReleaseAll();
}

}  // namespace
}  // namespace game::testing
