/*
 * Steps a walker under scripted stick and key input and compares its position and facing with
 * values worked out by hand. The stick is read along the world axes or relative to the main
 * camera, and the tests differ mainly in where that camera stands. Full stick is 5 units a second.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/characters/PlayerMove.h"
#include "tests/game/GameFixture.h"

namespace game::testing {
namespace {

using Script = eng::Input::Script;

class PlayerMoveTest : public GameFixture {
protected:
    PlayerMoveTest() {
        Script::ReleaseAll();
        walker = MakeObject("Walker")->AddComponent<PlayerMove>();
    }
    ~PlayerMoveTest() override { Script::ReleaseAll(); }
    void Stick(float h, float v) {
        Script::SetAxis("Horizontal", h);
        Script::SetAxis("Vertical", v);
    }
    // The camera is found by its tag. It is given a position but no rotation, so the directions
    // the tests expect follow from the line between camera and walker, not from where the camera
    // is turned.
    void PlaceCamera(const eng::Vector3& at) {
        eng::GameObject* g = MakeObject("Main Camera");
        g->tag = "MainCamera";
        g->AddComponent<eng::Camera>();
        g->transform().SetPosition(at);
    }
    eng::Vector3 Position() const { return walker->transform().position(); }
    eng::Vector3 Facing() const { return walker->transform().forward(); }
    static void ExpectNear(const eng::Vector3& a, const eng::Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    PlayerMove* walker = nullptr;
};

TEST_F(PlayerMoveTest, StickUpAlongTheWorldAxesWalksFiveUnitsASecondAlongZAndFacesIt) {
    walker->worldDirection = true;
    PlaceCamera({10.0f, 3.0f, 0.0f});  // not consulted
    Stick(0.0f, 1.0f);
    RunFor(1.0f, 0.05f);
    // 20 frames of 0.05 s at 5 units a second. Had the camera on +x been used, stick up would have
    // led towards -x.
    ExpectNear(Position(), {0.0f, 0.0f, 5.0f});
    ExpectNear(Facing(), {0.0f, 0.0f, 1.0f});
}

TEST_F(PlayerMoveTest, StickRightRelativeToTheCameraWalksToTheCamerasRight) {
    // The camera stands on +x looking at the walker, so its right is +z. One frame only:
    // the way to the walker turns as it walks past the standing camera.
    PlaceCamera({10.0f, 3.0f, 0.0f});
    Stick(1.0f, 0.0f);
    Step(0.05f);
    // One frame covers 5 x 0.05 = 0.25.
    ExpectNear(Position(), {0.0f, 0.0f, 0.25f});
    ExpectNear(Facing(), {0.0f, 0.0f, 1.0f});
}

TEST_F(PlayerMoveTest, HalfTheStickIsHalfTheSpeed) {
    PlaceCamera({0.0f, 2.0f, -10.0f});  // behind: up is +z
    Stick(0.0f, 0.5f);
    // The walker moves straight away from this camera, so the direction stays +z and many frames
    // can be run.
    RunFor(1.0f, 0.05f);
    ExpectNear(Position(), {0.0f, 0.0f, 2.5f});
}

TEST_F(PlayerMoveTest, WithoutAMainCameraTheWorldAxesHold) {
    Stick(1.0f, 0.0f);
    RunFor(1.0f, 0.05f);
    ExpectNear(Position(), {5.0f, 0.0f, 0.0f});
    ExpectNear(Facing(), {1.0f, 0.0f, 0.0f});
}

TEST_F(PlayerMoveTest, ACameraStraightAboveMovesNothing) {
    PlaceCamera({0.0f, 10.0f, 0.0f});
    Stick(1.0f, 1.0f);
    RunFor(0.5f, 0.05f);
    // Seen from straight above, the way to the walker has no horizontal part, so there is no
    // direction to walk in. The world axes do not step in here, as they do when there is no
    // camera.
    ExpectNear(Position(), {0.0f, 0.0f, 0.0f});
}

TEST_F(PlayerMoveTest, TheKeyCallbacksRunWithAndWithoutTheStick) {
    int spaces = 0;
    int enters = 0;
    walker->spaceAction = [&] { ++spaces; };
    walker->enterAction = [&] { ++enters; };
    // Turned away from the default +z, so that a facing reset without input would be noticed.
    walker->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    const eng::Vector3 facing = Facing();
    Script::PressKey(eng::KeyCode::Space);
    Step();
    Script::ReleaseKey(eng::KeyCode::Space);
    Script::PressKey(eng::KeyCode::Return);
    Step();
    Script::ReleaseKey(eng::KeyCode::Return);
    Step();
    EXPECT_EQ(spaces, 1);
    EXPECT_EQ(enters, 1);
    ExpectNear(Position(), {0.0f, 0.0f, 0.0f});  // no input: no move, no turn
    ExpectNear(Facing(), facing);
    Stick(1.0f, 0.0f);
    Script::PressKey(eng::KeyCode::Space);
    Step();
    EXPECT_EQ(spaces, 2);
}

}  // namespace
}  // namespace game::testing
