/*
 * Checks how a brain picks one virtual camera and carries its view onto the real Camera. On each
 * Step the live rig takes its follow position plus an offset through the Body, Aim, Noise and
 * Finalize stages, where noise, confiners and extensions may change it, and the result lands on
 * the camera's transform and lens. Most tests set up targets and rigs, step, and compare the
 * camera's position. Which rig is chosen can be asked without a step, while the camera itself
 * moves only with one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraConfiner.h"
#include "engine/render/CameraExtension.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/ClearShot.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

class Brain : public eng::testing::RuntimeFixture {
protected:
    // The real camera starts 10 in front of the plane, the same depth that the rigs' default
    // offset gives, so z stays -10 throughout.
    Brain() {
        GameObject* g = MakeObject("Main Camera");
        g->tag = "MainCamera";
        g->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        camera = g->AddComponent<Camera>();
        brain = g->AddComponent<CameraBrain>();
    }

    Transform* Target(const std::string& name, Vector3 position) {
        GameObject* g = MakeObject(name);
        g->transform().SetPosition(position);
        return &g->transform();
    }

    // The priority is set after the component is added, when the rig is already active, so the
    // brain has to read the current priority each time and not one remembered from activation.
    VirtualCamera* MakeVcam(const std::string& name, int priority, Transform* follow = nullptr,
                            GameObject* parent = nullptr) {
        GameObject* g = MakeObject(name);
        // Parented before the component is added, so a child of a group starts its life inside
        // that group.
        if (parent) g->transform().SetParent(&parent->transform());
        auto* v = g->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->follow = follow;
        return v;
    }

    Vector3 CameraPosition() const { return camera->transform().position(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(Brain, HighestPriorityDrivesTheCamera) {
    VirtualCamera* low = MakeVcam("Low", 10, Target("A", Vector3(1.0f, 2.0f, 0.0f)));
    VirtualCamera* high = MakeVcam("High", 12, Target("B", Vector3(5.0f, -3.0f, 0.0f)));
    // Differs from the default size of 5, which shows which rig's lens reached the camera.
    high->lens.orthographicSize = 3.5f;
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_EQ(CameraPosition(), Vector3(5.0f, -3.0f, -10.0f));  // follow + offset (0, 0, -10)
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.5f);
    EXPECT_TRUE(high->isLive());
    EXPECT_FALSE(low->isLive());

    // A boss camera raised above takes over, and gives the view back when lowered.
    low->priority = 20;
    Step();
    EXPECT_EQ(CameraPosition(), Vector3(1.0f, 2.0f, -10.0f));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    low->priority = 1;
    // With Low at 1 the 12 of High is the highest again; no rig had to be switched off for the
    // change.
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
}

TEST_F(Brain, AmongEqualPrioritiesTheLatestActivatedWins) {
    VirtualCamera* first = MakeVcam("First", 10);
    VirtualCamera* second = MakeVcam("Second", 10);
    // No Step runs in this test, since the choice is made when asked. Second was activated last
    // and wins the tie at 10.
    EXPECT_EQ(brain->ActiveVirtualCamera(), second);
    // Switching off and on counts as a fresh activation and moves First ahead. The same is then
    // done through the whole object.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(brain->ActiveVirtualCamera(), first);
    second->gameObject().SetActive(false);
    second->gameObject().SetActive(true);
    EXPECT_EQ(brain->ActiveVirtualCamera(), second);
    first->Prioritize();
    EXPECT_EQ(brain->ActiveVirtualCamera(), first);
    second->priority = 11;  // priority still comes first
    EXPECT_EQ(brain->ActiveVirtualCamera(), second);
}

TEST_F(Brain, DisablingTheLiveCameraHandsOver) {
    VirtualCamera* main = MakeVcam("Main", 10, Target("Player", Vector3(2.0f, 0.0f, 0.0f)));
    VirtualCamera* boss = MakeVcam("Boss", 20, Target("Boss", Vector3(8.0f, 1.0f, 0.0f)));
    std::vector<std::string> cuts;
    // The listener gets the incoming rig first and the outgoing one second; the outgoing one is
    // null on the first cut.
    brain->onCameraActivated.Add([&](VirtualCameraBase* in, VirtualCameraBase* out) {
        cuts.push_back(in->gameObject().name + " after " + (out ? out->gameObject().name : "none"));
    });
    Step();
    EXPECT_EQ(CameraPosition(), Vector3(8.0f, 1.0f, -10.0f));
    boss->SetEnabled(false);
    // The hand-over shows at once in isLive, but the camera is moved only by the Step that
    // follows.
    EXPECT_TRUE(main->isLive());
    EXPECT_FALSE(boss->isLive());
    Step();
    EXPECT_EQ(CameraPosition(), Vector3(2.0f, 0.0f, -10.0f));
    // With the last rig gone there is nothing to cut to, so the listener is not called and the
    // list below has just two entries.
    Destroy(&main->gameObject());
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(CameraPosition(), Vector3(2.0f, 0.0f, -10.0f));  // stays where it was
    const std::vector<std::string> expected = {"Boss after none", "Main after Boss"};
    EXPECT_EQ(cuts, expected);
    // The listener refers to a local vector that is gone before the fixture's brain is, so it is
    // removed here.
    brain->onCameraActivated.Clear();
}

TEST_F(Brain, WithoutABrainNothingIsLive) {
    VirtualCamera* v = MakeVcam("Only", 10);
    EXPECT_TRUE(v->isLive());
    // Being enabled and having the highest priority is not enough; a rig is live only while an
    // enabled brain can show it.
    brain->SetEnabled(false);
    EXPECT_FALSE(v->isLive());
}

TEST_F(Brain, ClearShotLiveChildIsTheFirstOfTheHighestPriority) {
    Transform* player = Target("Player", Vector3(4.0f, 4.0f, 0.0f));
    GameObject* groupObject = MakeObject("Main Virtual Camera");
    auto* group = groupObject->AddComponent<ClearShot>();
    group->priority = 10;
    group->follow = player;
    // The children get no follow target, so they take the group's, and their different lens sizes
    // tell which of them is shown.
    VirtualCamera* wide = MakeVcam("Wide", 10, nullptr, groupObject);
    VirtualCamera* closeA = MakeVcam("Close A", 15, nullptr, groupObject);
    VirtualCamera* closeB = MakeVcam("Close B", 15, nullptr, groupObject);
    closeA->lens.orthographicSize = 2.0f;
    closeB->lens.orthographicSize = 3.0f;
    VirtualCamera* outside = MakeVcam("Outside", 5);

    const std::vector<VirtualCameraBase*> children = {wide, closeA, closeB};
    EXPECT_EQ(group->ChildCameras(), children);
    // Among equals the group takes the first child, whereas the brain takes the latest activated
    // rig. Close A and Close B tie at 15, so Close A wins.
    EXPECT_EQ(group->LiveChild(), closeA);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), group);  // children are not candidates of their own
    EXPECT_EQ(CameraPosition(), Vector3(4.0f, 4.0f, -10.0f));  // the group's follow target
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.0f);
    // Both the group and its chosen child count as live, while the other child does not.
    EXPECT_TRUE(group->isLive());
    EXPECT_TRUE(closeA->isLive());
    EXPECT_FALSE(closeB->isLive());
    EXPECT_FALSE(outside->isLive());

    closeA->SetEnabled(false);
    // The group chooses again as soon as it is asked, but the lens changes only with the next
    // Step.
    EXPECT_EQ(group->LiveChild(), closeB);
    EXPECT_EQ(group->ChildCameras(), children);  // disabled children are still members
    Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);

    // A child with its own target keeps it.
    closeB->follow = Target("Elsewhere", Vector3(-1.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(CameraPosition(), Vector3(-1.0f, 0.0f, -10.0f));

    closeB->SetEnabled(false);
    wide->SetEnabled(false);
    // With all children disabled the group has nothing to show and answers null.
    EXPECT_EQ(group->LiveChild(), nullptr);
}

TEST_F(Brain, NoiseShakesAroundTheFollowPointAndStopsExactlyOnItAtZeroGain) {
    Transform* player = Target("Player", Vector3(3.25f, -1.5f, 0.0f));
    VirtualCamera* v = MakeVcam("Main", 10, player);
    auto* noise = v->gameObject().AddComponent<CameraNoise>();
    noise->amplitudeGain = 2.0f;
    noise->frequencyGain = 3.0f;
    float largest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Step(1.0f / 60.0f);
        const Vector3 d = CameraPosition() - Vector3(3.25f, -1.5f, -10.0f);
        EXPECT_LE(Mathf::Abs(d.x), 2.0f + 1e-4f);  // the profile peaks at 1 x the amplitude
        EXPECT_LE(Mathf::Abs(d.y), 2.0f + 1e-4f);
        EXPECT_FLOAT_EQ(d.z, 0.0f);
        // Remembers the largest shake seen, because the bounds above would also hold for noise
        // that never moved.
        largest = Mathf::Max(largest, Mathf::Max(Mathf::Abs(d.x), Mathf::Abs(d.y)));
        // The rig itself stays on the unshaken point.
        EXPECT_EQ(v->transform().position(), Vector3(3.25f, -1.5f, -10.0f));
    }
    // Over 60 frames the shake must reach at least a quarter of its allowed peak of 2.
    EXPECT_GT(largest, 0.5f);

    // Both target coordinates are exact in binary, so any leftover offset, however small, fails
    // the comparisons below.
    noise->amplitudeGain = 0.0f;
    noise->frequencyGain = 0.0f;
    for (int i = 0; i < 3; ++i) {
        Step(1.0f / 60.0f);
        const Vector3 p = CameraPosition();
        EXPECT_EQ(p.x, 3.25f);  // exactly, not nearly
        EXPECT_EQ(p.y, -1.5f);
        EXPECT_EQ(p.z, -10.0f);
    }
}

TEST_F(Brain, NoiseIsTheSameOnEveryRun) {
    // The profile is a function of time alone, so the values taken here can be compared later with
    // those of a separate component.
    const Vector2 expected[] = {CameraNoise::Profile(0.25), CameraNoise::Profile(1.0), CameraNoise::Profile(7.5)};
    // Sums of three sines with amplitudes 0.5, 0.3, 0.2: within one of zero, never drawn at random.
    for (const Vector2& p : expected) {
        EXPECT_LE(Mathf::Abs(p.x), 1.0f);
        EXPECT_LE(Mathf::Abs(p.y), 1.0f);
    }
    GameObject* g = MakeObject("Rig");
    auto* a = g->AddComponent<CameraNoise>();
    a->frequencyGain = 2.0f;
    a->amplitudeGain = 0.5f;
    // Called directly, without a rig or brain. 0.5 s at a frequency gain of 2 is noise time 1.0,
    // so the offset is the second expected value times the amplitude gain of 0.5.
    const Vector3 offset = a->Advance(0.5f);  // noise time 1.0
    EXPECT_FLOAT_EQ(offset.x, expected[1].x * 0.5f);
    EXPECT_FLOAT_EQ(offset.y, expected[1].y * 0.5f);
    EXPECT_DOUBLE_EQ(a->noiseTime(), 1.0);
}

TEST_F(Brain, ConfinerKeepsTheViewInsideARectangle) {
    // Shape 20 x 10 from the origin; the view is 8 x 4 (size 2, aspect 2), so the camera
    // centre may range over x 4..16 and y 2..8.
    camera->aspect = 2.0f;
    Transform* player = Target("Player", Vector3::zero());
    VirtualCamera* v = MakeVcam("Main", 10, player);
    v->lens.orthographicSize = 2.0f;
    auto* confiner = v->gameObject().AddComponent<CameraConfiner>();
    confiner->points = {{0.0f, 0.0f}, {20.0f, 0.0f}, {20.0f, 10.0f}, {0.0f, 10.0f}};
    struct Case {
        Vector2 follow;
        Vector2 camera;
    };
    // The first target is inside the allowed range and passes unchanged. The others leave it on
    // one or both axes, and each axis is clamped on its own: (25, 12) becomes (16, 8).
    const Case cases[] = {
        {{10.0f, 5.0f}, {10.0f, 5.0f}}, {{1.0f, 1.0f}, {4.0f, 2.0f}},   {{30.0f, 5.0f}, {16.0f, 5.0f}},
        {{10.0f, -3.0f}, {10.0f, 2.0f}}, {{25.0f, 12.0f}, {16.0f, 8.0f}}, {{-50.0f, 50.0f}, {4.0f, 8.0f}},
    };
    for (const Case& c : cases) {
        player->SetPosition(Vector3(c.follow.x, c.follow.y, 0.0f));
        // One step must be enough: with damping left at its default the correction is made at
        // once.
        Step();
        const Vector3 p = CameraPosition();
        EXPECT_NEAR(p.x, c.camera.x, 1e-4f) << "follow " << c.follow.x << "," << c.follow.y;
        EXPECT_NEAR(p.y, c.camera.y, 1e-4f) << "follow " << c.follow.x << "," << c.follow.y;
        // The real camera's own view is checked as well, which ties the confiner's idea of size
        // and aspect to what is shown.
        const Rect view = camera->WorldViewRect();
        EXPECT_GE(view.xMin(), -1e-4f);
        EXPECT_LE(view.xMax(), 20.0f + 1e-4f);
        EXPECT_GE(view.yMin(), -1e-4f);
        EXPECT_LE(view.yMax(), 10.0f + 1e-4f);
    }
}

TEST_F(Brain, ConfinerHandlesSlantedEdgesSmallShapesAndCentreOnly) {
    GameObject* g = MakeObject("Confined");
    auto* confiner = g->AddComponent<CameraConfiner>();
    // Right triangle with legs of 20: a 2 x 2 view must keep its top right corner on or
    // below x + y = 20, so from (15, 15) the nearest allowed centre is (9, 9).
    confiner->points = {{0.0f, 0.0f}, {20.0f, 0.0f}, {0.0f, 20.0f}};
    // The last two arguments are half the width and half the height. With the centre at (c, c) the
    // corner is at (c + 1, c + 1), and 2c + 2 = 20 gives c = 9.
    Vector2 c = confiner->Confine(Vector2(15.0f, 15.0f), 1.0f, 1.0f);
    EXPECT_NEAR(c.x, 9.0f, 1e-3f);
    EXPECT_NEAR(c.y, 9.0f, 1e-3f);
    c = confiner->Confine(Vector2(5.0f, 5.0f), 1.0f, 1.0f);
    EXPECT_EQ(c, Vector2(5.0f, 5.0f));

    // A view wider than the shape is centred on it across; the other axis is still kept in.
    confiner->points = {{0.0f, 0.0f}, {6.0f, 0.0f}, {6.0f, 10.0f}, {0.0f, 10.0f}};
    // The points were replaced with no call to announce it, so Confine must work from the new
    // ones. The view is 8 wide in a shape of 6, so x goes to the middle at 3; y stops at 10 - 2 =
    // 8.
    c = confiner->Confine(Vector2(40.0f, 40.0f), 4.0f, 2.0f);
    EXPECT_NEAR(c.x, 3.0f, 1e-4f);
    EXPECT_NEAR(c.y, 8.0f, 1e-4f);

    // Centre only: the view may hang over the edge.
    confiner->confineScreenEdges = false;
    // The half sizes no longer count, so x stops on the edge itself at 6 and y stays at 5.
    c = confiner->Confine(Vector2(40.0f, 5.0f), 4.0f, 2.0f);
    EXPECT_NEAR(c.x, 6.0f, 1e-4f);
    EXPECT_NEAR(c.y, 5.0f, 1e-4f);

    confiner->points = {{0.0f, 0.0f}, {1.0f, 0.0f}};  // not a shape: nothing confined
    EXPECT_EQ(confiner->Confine(Vector2(40.0f, 5.0f), 4.0f, 2.0f), Vector2(40.0f, 5.0f));
}

TEST_F(Brain, ConfinerDampingTakesUpACorrectionOverTime) {
    camera->aspect = 1.0f;
    Transform* player = Target("Player", Vector3(5.0f, 5.0f, 0.0f));
    VirtualCamera* v = MakeVcam("Main", 10, player);
    // With an aspect of 1 the view reaches 1 to each side, so the centre may range over 1 to 9 on
    // both axes.
    v->lens.orthographicSize = 1.0f;
    auto* confiner = v->gameObject().AddComponent<CameraConfiner>();
    confiner->points = {{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}};
    confiner->damping = 1.0f;
    // The player starts inside that range, so no correction is pending when the damped move
    // begins.
    Step(0.25f);  // the first frame is a cut: no damping
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-4f);
    player->SetPosition(Vector3(13.0f, 5.0f, 0.0f));  // 4 past the allowed x of 9
    Step(0.25f);
    EXPECT_NEAR(CameraPosition().x, 12.0f, 1e-4f);  // a quarter of -4 taken up
    Step(0.25f);
    // Each step takes up a share of what is still missing, so the camera eases towards 9: the
    // correction goes from -1 to -1.75, and 13 - 1.75 = 11.25.
    EXPECT_NEAR(CameraPosition().x, 11.25f, 1e-4f);  // -1 + (-4 - -1) x 0.25
}

// Notes each stage it is called for, and raises the view by 1 in the last stage to show that a
// change made there still reaches the camera.
class StageRecorder : public CameraExtension {
public:
    std::vector<CameraStage> stages;
    Vector3 lastPositionAfterNoise;
    void OnPostPipelineStage(VirtualCameraBase&, CameraStage stage, CameraState& state, float) override {
        stages.push_back(stage);
        if (stage == CameraStage::Noise) lastPositionAfterNoise = state.position;
        if (stage == CameraStage::Finalize) state.position.y += 1.0f;  // extensions may adjust the result
    }
};

TEST_F(Brain, ExtensionsAndListenersRunAfterEachStage) {
    Transform* player = Target("Player", Vector3(1.0f, 1.0f, 0.0f));
    VirtualCamera* v = MakeVcam("Main", 10, player);
    auto* recorder = v->gameObject().AddComponent<StageRecorder>();
    std::vector<CameraStage> heard;
    // Listeners on the rig hear the same stages as its extensions, but they are independent of
    // them, as the second Step shows.
    v->onPostPipelineStage.Add([&](VirtualCamera& cam, CameraStage stage, CameraState&, float) {
        EXPECT_EQ(&cam, v);
        heard.push_back(stage);
    });
    Step();
    const std::vector<CameraStage> order = {CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                            CameraStage::Finalize};
    EXPECT_EQ(recorder->stages, order);
    EXPECT_EQ(heard, order);
    // Taken before the change in Finalize, so y is still 1 here, while the camera ends at 2.
    EXPECT_EQ(recorder->lastPositionAfterNoise, Vector3(1.0f, 1.0f, -10.0f));
    EXPECT_EQ(CameraPosition(), Vector3(1.0f, 2.0f, -10.0f));

    recorder->SetEnabled(false);
    Step();
    // The disabled extension is skipped and stays at four stages; the listener hears four more and
    // reaches eight.
    EXPECT_EQ(recorder->stages.size(), 4u);
    EXPECT_EQ(heard.size(), 8u);
    // The listener writes to a local vector, so it must not outlive this test body.
    v->onPostPipelineStage.Clear();
}

TEST_F(Brain, CameraStepsInScaledTimeUnlessToldOtherwise) {
    VirtualCamera* v = MakeVcam("Main", 10, Target("Player", Vector3::zero()));
    auto* noise = v->gameObject().AddComponent<CameraNoise>();
    Step(0.1f);  // the cut frame does not move the noise
    EXPECT_DOUBLE_EQ(noise->noiseTime(), 0.0);
    // At time scale 0 the frame lasts no scaled time, so the noise stands still.
    Time::SetTimeScale(0.0f);
    Step(0.1f);
    EXPECT_DOUBLE_EQ(noise->noiseTime(), 0.0);
    brain->ignoreTimeScale = true;
    // The time scale is still 0. The brain now uses the real 0.25 s, which the default frequency
    // gain passes on unchanged.
    Step(0.25f);
    EXPECT_DOUBLE_EQ(noise->noiseTime(), 0.25);
}

}  // namespace
