/*
 * Drives two developer scripts through scripted key presses, physics steps and camera setups, and
 * reads the results from the object pool, the log and object positions. TestScript spawns a pooled
 * copy of a template when J is pressed with developer keys on, and logs trigger and collision
 * contacts. WorldHighlighterTest moves a UI marker over a world object. Input and contacts take
 * effect only when frames run, so the checks follow a Step or RunFor.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TestScript.h"
#include "game/core/WorldHighlighterTest.h"
#include "tests/game/GameFixture.h"

namespace {

using eng::Input;
using eng::KeyCode;
using eng::Settings;

class DeveloperTestScripts : public game::testing::GameFixture {
protected:
    DeveloperTestScripts() {
        // Settings are static and outlive a test. Resetting them here and in the destructor keeps
        // developer keys from staying on for the next test, and the test with the keys off relies
        // on this default.
        Settings::Reset();
        templ = std::make_unique<eng::GameObject>("Spark");
        // A place away from the origin, so that a copy which ignored the template's position would
        // be noticed.
        templ->transform().SetLocalPosition(eng::Vector3(3, 4, 0));
    }
    ~DeveloperTestScripts() override { Settings::Reset(); }

    game::TestScript* Script() {
        auto* s = MakeObject("Tester")->AddComponent<game::TestScript>();
        // The script only refers to the template; templ owns it and must live as long as the
        // script may spawn from it.
        s->TestObject = eng::Ref<eng::GameObject>(templ.get());
        return s;
    }
    int Spawned() { return runtime().System<eng::ObjectPool>().SpawnedCount(*templ); }
    // The press and the release get a frame each. Without the release the key would count as held,
    // and a second Tap would not be a new press.
    void Tap(KeyCode key) {
        Input::Script::PressKey(key);
        Step();
        Input::Script::ReleaseKey(key);
        Step();
    }

    std::unique_ptr<eng::GameObject> templ;  // a detached template, as a bundle holds it
};

TEST_F(DeveloperTestScripts, EachPressOfJSpawnsOneCopyWhileDeveloperKeysAreOn) {
    Settings::SetDeveloperKeys(true);
    Script();
    Tap(KeyCode::J);
    EXPECT_EQ(Spawned(), 1);
    Tap(KeyCode::J);
    EXPECT_EQ(Spawned(), 2);

    // Held down for many frames: still one press.
    Input::Script::PressKey(KeyCode::J);
    RunFor(0.5f);
    EXPECT_EQ(Spawned(), 3);
    Input::Script::ReleaseKey(KeyCode::J);
    Step();

    Tap(KeyCode::K);  // other keys do nothing
    EXPECT_EQ(Spawned(), 3);
}

TEST_F(DeveloperTestScripts, JDoesNothingWhileDeveloperKeysAreOff) {
    Script();
    Tap(KeyCode::J);
    EXPECT_EQ(Spawned(), 0);
    // Turned on later, the next press counts.
    Settings::SetDeveloperKeys(true);
    Tap(KeyCode::J);
    // One and not two: the press made while the keys were off is dropped, not saved up.
    EXPECT_EQ(Spawned(), 1);
}

TEST_F(DeveloperTestScripts, TheCopyComesFromThePoolAtTheTemplatesPlace) {
    Settings::SetDeveloperKeys(true);
    Script();
    Tap(KeyCode::J);
    ASSERT_EQ(Spawned(), 1);
    // The copy's name has the added suffix, so this search cannot return the template itself.
    eng::GameObject* copy = eng::GameObject::Find("Spark(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(eng::Pool::IsSpawned(copy));
    EXPECT_FLOAT_EQ(copy->transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(copy->transform().position().y, 4.0f);
}

TEST_F(DeveloperTestScripts, WithoutATemplateJWarnsAndSpawnsNothing) {
    Settings::SetDeveloperKeys(true);
    game::TestScript* s = Script();
    s->TestObject = {};
    Tap(KeyCode::J);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "TestScript: no TestObject to spawn"));
    EXPECT_EQ(Spawned(), 0);
}

TEST_F(DeveloperTestScripts, TriggerContactsAreLoggedWithTheOtherLayer) {
    eng::GameObject* tester = MakeObject("Tester");
    // Both objects stay at the origin, so the colliders overlap from the start and no movement is
    // needed for the contact.
    tester->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
    tester->AddComponent<game::TestScript>();
    eng::GameObject* other = MakeObject("Other");
    other->layer = 9;
    other->AddComponent<eng::BoxCollider2D>();

    RunFor(0.1f);
    EXPECT_EQ(log.Count("Enter Trigger9"), 1);
    // Stay is logged repeatedly while the overlap lasts, so its count depends on how many physics
    // steps fit in the time; enter and exit happen once per contact.
    EXPECT_GE(log.Count("Stay Trigger9"), 1);
    // Deactivating the other object ends the contact, which is what brings the exit message.
    other->SetActive(false);
    RunFor(0.1f);
    // The exit text has a space before the layer, the others none.
    EXPECT_EQ(log.Count("Exit Trigger 9"), 1);
}

TEST_F(DeveloperTestScripts, CollisionContactsAreLoggedWithTheOtherLayer) {
    eng::GameObject* tester = MakeObject("Tester");
    tester->AddComponent<eng::BoxCollider2D>();
    // Without gravity the body does not fall away from the wall before the contact is logged.
    tester->AddComponent<eng::Rigidbody2D>()->gravityScale = 0.0f;
    tester->AddComponent<game::TestScript>();
    eng::GameObject* wall = MakeObject("Wall");
    wall->layer = 8;
    wall->transform().SetPosition(eng::Vector3(0.5f, 0, 0));
    wall->AddComponent<eng::BoxCollider2D>();

    RunFor(0.05f);
    EXPECT_EQ(log.Count("Enter Collision8"), 1);
    wall->SetActive(false);
    RunFor(0.05f);
    EXPECT_EQ(log.Count("Exit Collision 8"), 1);
}

TEST_F(DeveloperTestScripts, TheHighlighterSitsOverItsTargetAsTheMainCameraSeesIt) {
    eng::GameObject* cam = MakeObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition(eng::Vector3(0, 0, -10));
    auto* camera = cam->AddComponent<eng::Camera>();
    // The orthographic size is half the height of the view: 2 x 5 gives 10 units, and the aspect
    // of 2 makes it 20 wide.
    camera->orthographicSize = 5.0f;
    camera->aspect = 2.0f;  // the view is 20 x 10 world units around (0, 0)

    eng::GameObject* target = MakeObject("Target");
    // From the left edge (5 + 10) / 20 = 0.75, and from the bottom (2.5 + 5) / 10 = 0.75.
    target->transform().SetPosition(eng::Vector3(5, 2.5f, 0));  // viewport (0.75, 0.75)
    eng::GameObject* canvas = MakeObject("Canvas");
    auto* canvasRect = canvas->AddComponent<eng::RectTransform>();
    canvasRect->SetSizeDelta(eng::Vector2(800, 600));

    eng::GameObject* marker = MakeObject("Marker");
    // Inactive until both references are set, because the offset is worked out from the canvas
    // rectangle on activation.
    marker->SetActive(false);
    marker->AddComponent<eng::RectTransform>();
    auto* h = marker->AddComponent<game::WorldHighlighterTest>();
    h->canvasRect = eng::Ref<eng::RectTransform>(canvasRect);
    h->HighlightTarget = eng::Ref<eng::GameObject>(target);
    marker->SetActive(true);
    // Half of the 800 x 600 canvas, checked before a frame has run. It shifts a position measured
    // from the canvas corner to one measured from its centre.
    EXPECT_FLOAT_EQ(h->uiOffset.x, 400.0f);
    EXPECT_FLOAT_EQ(h->uiOffset.y, 300.0f);

    Step();
    // 0.75 x 800 - 400, 0.75 x 600 - 300
    EXPECT_NEAR(marker->transform().localPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(marker->transform().localPosition().y, 150.0f, 1e-3f);
}

TEST_F(DeveloperTestScripts, TheHighlighterWithoutACameraWarnsAndStaysPut) {
    eng::GameObject* marker = MakeObject("Marker");
    marker->AddComponent<eng::RectTransform>();
    // The marker has its own rectangle but no canvas, target or main camera. The step must then
    // warn and leave the position alone.
    marker->AddComponent<game::WorldHighlighterTest>();
    Step();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "WorldHighlighterTest: needs a main camera, a canvas rectangle, a target and its own rectangle"));
    EXPECT_FLOAT_EQ(marker->transform().localPosition().x, 0.0f);
}

}  // namespace
