/*
 * Drives the cloud save menu through a hand-built window and checks what the player would see:
 * labels, visible buttons and modal questions. A test builds service and menu with MakeMenu, opens
 * the window with ShowWindow and then steps frames, because sign-in and the look for cloud data
 * answer some frames after the call. Save and load go further only through a question whose first
 * button starts the work. What must already hold when the window opens, such as the signed-in
 * state, is set before that call.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/CloudSystemMenu.h"
#include "tests/game/core/CloudFixture.h"

using namespace game;
using game::testing::CloudFixture;

namespace {

// The window as authored: a body to animate, the name label, the sign-in and sign-out
// buttons, the save/load row and the prompt.
class CloudSystemMenuTest : public CloudFixture {
protected:
    // Set before a test body runs, so the key is in place by the time MakeCloud builds the
    // service.
    CloudSystemMenuTest() { eng::Prefs::SetInt(CloudSaveSystem::kFirstTimeKey, 1); }

    // The root stays off while the component is added and its fields are filled, so the menu
    // becomes active only with its references in place. The window is left off on its own account:
    // ShowWindow(true) has to be what makes it visible.
    void MakeMenu() {
        cloud = MakeCloud();
        eng::GameObject* root = MakeObject("Cloud Menu");
        root->SetActive(false);
        menu = root->AddComponent<CloudSystemMenu>();
        eng::GameObject* window = Child(*root, "Window");
        menu->MenuWindow = window;
        menu->MenuPanel = Centred(*Child(*window, "Panel"), eng::Vector2(400, 300), eng::Vector2(0, 0));
        menu->NameText = Label(*window, "Name");
        menu->SignInButton = Child(*window, "Sign In");
        menu->SignOutButton = Child(*window, "Sign Out");
        menu->Element = Child(*window, "Save Load");
        menu->NotifNoDataText = Label(*window, "Prompt");
        window->SetActive(false);
        root->SetActive(true);
    }
    // This view and the signed-out one each test all four objects, so a half-switched window
    // matches neither. With the sign-in button hidden but the prompt still showing, both return
    // false.
    bool SignedInView() const {
        return !menu->SignInButton->activeSelf() && menu->SignOutButton->activeSelf() &&
               menu->Element->activeSelf() && !menu->NotifNoDataText->gameObject().activeSelf();
    }
    bool SignedOutView() const {
        return menu->SignInButton->activeSelf() && !menu->SignOutButton->activeSelf() &&
               !menu->Element->activeSelf() && menu->NotifNoDataText->gameObject().activeSelf();
    }

    // Both pointers are null until MakeMenu runs, and a second call replaces them. They do not own
    // their objects: once a test destroys one, its pointer dangles until MakeMenu runs again.
    CloudSaveSystem* cloud = nullptr;
    CloudSystemMenu* menu = nullptr;
};

TEST_F(CloudSystemMenuTest, OpeningWhileSignedOutShowsThePrompt) {
    MakeMenu();
    menu->ShowWindow(true);
    EXPECT_TRUE(menu->MenuWindow->activeSelf());
    EXPECT_TRUE(SignedOutView());
    EXPECT_EQ(menu->NameText->text(), "Not Signed In");
    EXPECT_EQ(menu->NotifNoDataText->text(), "Please Sign in to use Cloud Save feature.");
    // The body grows from flat in 0.2 s of real time, paused or not.
    EXPECT_FLOAT_EQ(menu->MenuPanel->transform().localScale().y, 0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(menu->MenuPanel->transform().localScale().y, 1.0f);
    menu->ShowWindow(false);
    EXPECT_FALSE(menu->MenuWindow->activeSelf());
}

TEST_F(CloudSystemMenuTest, IndonesianSignedOutTexts) {
    eng::Localization::SetLanguage("Indonesian");
    MakeMenu();
    menu->ShowWindow(true);
    EXPECT_EQ(menu->NameText->text(), "Belum Login");
    EXPECT_EQ(menu->NotifNoDataText->text(), "Silahkan Login untuk menggunakan Cloud Save.");
}

TEST_F(CloudSystemMenuTest, SigningInWhileOpenShowsTheNameAndChecksForData) {
    MakeMenu();
    menu->ShowWindow(true);
    // Placed after the window opened signed out, so it is the check started by signing in that has
    // to find it.
    PutCloudCopy("{}");
    menu->SignIn();
    EXPECT_TRUE(SignedOutView());  // the answer comes later
    Frames(1);
    EXPECT_TRUE(SignedInView());
    EXPECT_EQ(menu->NameText->text(), "Player");
    EXPECT_TRUE(cloud->CheckingData());
    // One frame brought the sign-in answer and started the check; these two let the check finish.
    Frames(2);
    EXPECT_FALSE(cloud->CheckingData());
    EXPECT_TRUE(cloud->DataExist());
    menu->SignOut();
    EXPECT_TRUE(SignedOutView());
}

TEST_F(CloudSystemMenuTest, SaveAsksAccordingToThePreviousCheck) {
    struct Case {
        const char* copy;
        const char* question;
    };
    const Case cases[] = {{"{}", "Are you sure you want to overwrite the Save Data?"},
                          {"", "Are you sure you want to save?"}};
    // Each round builds its own service and menu and destroys both at the end, so the second
    // question cannot come from the first round's answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        eng::GameServices::SetSignedIn(true);
        PutCloudCopy(c.copy);
        MakeMenu();
        menu->ShowWindow(true);  // starts the check
        Frames(2);
        menu->SaveToCloud();
        EXPECT_EQ(TopTitle(), "<no window>");  // asked once the new check answers
        Frames(2);
        EXPECT_EQ(TopTitle(), "Save Data");
        EXPECT_EQ(TopText(), c.question);
        EXPECT_FALSE(loader->IsLoading());  // nothing is written before "Yes"
        Top()->Button1->onClick.Invoke();   // "Yes"
        EXPECT_TRUE(loader->IsLoading());
        Frames(3);
        EXPECT_EQ(TopText(), "Your data has been saved successfully.");
        while (Top()) manager->RemoveModalWindow(*Top());
        eng::DestroyImmediate(&menu->gameObject());
        eng::DestroyImmediate(&cloud->gameObject());
    }
    // The second menu signs in again within the same run.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Ignoring repeated call to Authenticate()."), 1);
}

TEST_F(CloudSystemMenuTest, LoadWithoutDataShowsNotFoundAndStartsNothing) {
    eng::GameServices::SetSignedIn(true);
    MakeMenu();
    menu->ShowWindow(true);
    Frames(2);
    ASSERT_FALSE(cloud->DataExist());
    menu->LoadFromCloud();
    Frames(2);
    EXPECT_EQ(TopTitle(), "Not Found");
    EXPECT_EQ(TopText(), "Data not found. Load data cannot be processed.");
    EXPECT_FALSE(loader->IsLoading());
    // Extra frames give a delayed scene load the chance to show itself before the list is read.
    Frames(5);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(CloudSystemMenuTest, LoadWithDataAsksAndThenReloads) {
    eng::GameServices::SetSignedIn(true);
    PlayerData copy;
    // A value a new record does not have (its Money is 0), so finding it at the end proves the
    // cloud copy was taken over.
    copy.Money = 999;
    PutCloudCopy(copy.ToJson());
    MakeMenu();
    menu->ShowWindow(true);
    Frames(2);
    menu->LoadFromCloud();
    Frames(2);
    EXPECT_EQ(TopTitle(), "Load Data");
    EXPECT_EQ(TopText(), "Are you sure you want to read the Saved Data?");
    Top()->Button1->onClick.Invoke();
    // Waits on the condition and not on a frame count. It has to be an ASSERT, since front() on an
    // empty list is undefined.
    ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }, 10.0f));
    EXPECT_EQ(loaded.front(), "Cloud Test");
    EXPECT_EQ(DataManager::Instance()->ActivePlayerData.Money, 999);
}

TEST_F(CloudSystemMenuTest, LoadRightAfterASaveFindsTheCopy) {
    eng::GameServices::SetSignedIn(true);
    MakeMenu();
    menu->ShowWindow(true);
    Frames(2);
    ASSERT_FALSE(cloud->DataExist());  // nothing in the cloud yet
    // The opening check has answered "no data" by now. The load question below can appear only if
    // that answer is renewed after the save; a remembered one would give "Not Found".
    menu->SaveToCloud();
    Frames(2);
    Top()->Button1->onClick.Invoke();  // "Yes"
    Frames(3);
    ASSERT_EQ(TopText(), "Your data has been saved successfully.");
    while (Top()) manager->RemoveModalWindow(*Top());

    menu->LoadFromCloud();
    Frames(2);
    EXPECT_EQ(TopTitle(), "Load Data");
    EXPECT_EQ(TopText(), "Are you sure you want to read the Saved Data?");
}

TEST_F(CloudSystemMenuTest, WithoutTheServiceTheButtonsDoNothing) {
    MakeMenu();
    // The service goes first here, so the menu outlives it. The four calls must cope with its
    // absence and must not bring a new one into being.
    eng::DestroyImmediate(&cloud->gameObject());
    menu->SignIn();
    menu->SignOut();
    menu->SaveToCloud();
    menu->LoadFromCloud();
    Frames(2);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(CloudSaveSystem::TryGetInstance(), nullptr);
    eng::DestroyImmediate(&menu->gameObject());  // unsubscribing makes no service
    EXPECT_EQ(CloudSaveSystem::TryGetInstance(), nullptr);
}

}  // namespace
