/*
 * Follows sign-in, saving, loading and the check for existing data from the call to the window the
 * player sees. Requests are answered on later frames: a sign-in takes one, opening a saved game
 * one, and the read or commit after it another, so tests step one or two frames before looking.
 * Results are read from the top window, the loader's loading state, the log, the active player
 * record and the files. Two preferences carry over between launches, and tests set the first-time
 * one to keep a new object from signing in by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "tests/game/core/CloudFixture.h"

using namespace game;
using game::testing::CloudFixture;

namespace {

class CloudSaveSystemTest : public CloudFixture {
protected:
    // Both settings must come before the object is made, since it decides on its own sign-in at
    // that moment. With the service already signed in, no frame has to pass before a save or load.
    void SignedInCloud() {
        eng::Prefs::SetInt(CloudSaveSystem::kFirstTimeKey, 1);
        eng::GameServices::SetSignedIn(true);
        cloud = MakeCloud();
    }
    DataManager* Data() { return DataManager::Instance(); }

    // Fills the stage, tutorial and quest lists so that a story reset has something to clear.
    // Money is 321 in each copy, which marks a record as taken from the cloud.
    static std::string Copy(int version, int story, int rankPoint) {
        PlayerData p;
        p.StoryVersionCode = version;
        p.StoryProgression = story;
        p.RankPoint = rankPoint;
        p.Money = 321;
        p.StageProgressList.push_back(StageProgress{0, 1, 2, 300});
        p.TutorialIdList = {1, 2};
        QuestProgress q;
        q.QuestId = "Q1";
        p.QuestProgressList.push_back(q);
        return p.ToJson();
    }

    CloudSaveSystem* cloud = nullptr;
};

// Makes two objects in a row to stand for two launches that share one preference file.
TEST_F(CloudSaveSystemTest, FirstLaunchSignsInOnceAndAFailureIsNotRemembered) {
    eng::GameServices::SetSignInSucceeds(false);
    cloud = MakeCloud();
    // The first launch is marked as used before the answer is known, so a failure does not bring a
    // new attempt next time.
    EXPECT_EQ(eng::Prefs::GetInt(CloudSaveSystem::kFirstTimeKey), 1);
    EXPECT_EQ(logs.Count("Auth"), 1);
    EXPECT_TRUE(cloud->authenticating());
    EXPECT_EQ(Top(), nullptr);  // the answer comes later
    Frames(1);
    EXPECT_FALSE(cloud->authenticating());
    EXPECT_EQ(TopTitle(), "Sign In Failed");
    EXPECT_EQ(TopText(), "Failed to sign in with Game Services.");
    EXPECT_FALSE(eng::Prefs::HasKey(CloudSaveSystem::kLoggedInKey));

    // The next launch does not sign in by itself.
    eng::DestroyImmediate(&cloud->gameObject());
    MakeCloud();
    Frames(1);
    // Still the one attempt of the first object: the first-time mark is spent and no successful
    // sign-in was stored.
    EXPECT_EQ(logs.Count("Auth"), 1);
}

TEST_F(CloudSaveSystemTest, ASuccessfulSignInIsRememberedAndAnnouncedOnALaterFrame) {
    cloud = MakeCloud();
    int announced = 0;
    // Adding the listener after the object has begun to sign in is early enough, because the
    // answer does not come within the same frame.
    cloud->OnAuthenticateSuccess.Add([&] { ++announced; });
    EXPECT_FALSE(cloud->Authenticated());
    EXPECT_FALSE(eng::Prefs::HasKey(CloudSaveSystem::kLoggedInKey));
    Frames(1);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(cloud->Authenticated());
    EXPECT_EQ(cloud->UserName(), "Player");
    EXPECT_EQ(eng::Prefs::GetInt(CloudSaveSystem::kLoggedInKey), 1);
    EXPECT_EQ(Top(), nullptr);
}

// A missing logged-in preference and a stored 0 both mean no sign-in; only a stored 1 starts one.
TEST_F(CloudSaveSystemTest, LaterLaunchesSignInByThemselvesOnlyAfterASignIn) {
    struct Case {
        const char* name;
        std::optional<int> loggedIn;
        int auths;
    };
    const Case cases[] = {{"never signed in", std::nullopt, 0}, {"signed in", 1, 1}, {"signed out", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the sign-in of the case before, which would otherwise make the next object look
        // authenticated.
        eng::GameServices::Reset();
        logs.Clear();
        eng::Prefs::SetInt(CloudSaveSystem::kFirstTimeKey, 1);
        if (c.loggedIn) eng::Prefs::SetInt(CloudSaveSystem::kLoggedInKey, *c.loggedIn);
        else eng::Prefs::DeleteKey(CloudSaveSystem::kLoggedInKey);
        CloudSaveSystem* made = MakeCloud();
        Frames(1);
        EXPECT_EQ(logs.Count("Auth"), c.auths);
        EXPECT_EQ(made->Authenticated(), c.auths == 1);
        eng::DestroyImmediate(&made->gameObject());
    }
}

// Covers both kinds of repeat: one while the first request is waiting, and one after it has
// succeeded.
TEST_F(CloudSaveSystemTest, ARepeatedSignInIsIgnoredAndItsCallbackNeverRuns) {
    eng::Prefs::SetInt(CloudSaveSystem::kFirstTimeKey, 1);
    cloud = MakeCloud();
    int first = 0, second = 0;
    // Adds 1 for success and 100 for failure, so a total of 1 proves a single successful call.
    cloud->Authenticate([&](bool ok) { first += ok ? 1 : 100; });
    cloud->Authenticate([&](bool) { ++second; });
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Ignoring repeated call to Authenticate()."));
    // One frame would answer the first request; the second frame gives a stray answer to the
    // repeat a chance to show.
    Frames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    cloud->Authenticate([&](bool) { ++second; });  // signed in now
    Frames(1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(logs.Count("Ignoring repeated call to Authenticate()."), 2);
}

TEST_F(CloudSaveSystemTest, SignOutIsRememberedAndAnnounced) {
    SignedInCloud();
    int signedOut = 0;
    cloud->OnSignedOut.Add([&] { ++signedOut; });
    cloud->SignOut();
    EXPECT_EQ(signedOut, 1);
    EXPECT_FALSE(cloud->Authenticated());
    // The default of 5 tells a stored 0 from a missing key, which would give 5.
    EXPECT_EQ(eng::Prefs::GetInt(CloudSaveSystem::kLoggedInKey, 5), 0);
}

TEST_F(CloudSaveSystemTest, SavingWhileSignedOutShowsSaveFailedAndOpensNothing) {
    eng::Prefs::SetInt(CloudSaveSystem::kFirstTimeKey, 1);
    cloud = MakeCloud();
    cloud->SaveToCloud();
    EXPECT_EQ(TopTitle(), "Save Failed");
    EXPECT_EQ(TopText(), "Cannot save game data. Please sign in to use Cloud Save.");
    EXPECT_EQ(manager->blackoutConditionStack().back(), true);
    EXPECT_TRUE(logs.Contains("Not authenticated!"));
    EXPECT_FALSE(loader->IsLoading());
    // Long enough for an open and a commit, so a save started in spite of the refusal would have
    // left a file by now.
    Frames(3);
    EXPECT_EQ(CloudText(), "<none>");
}

// Follows one save frame by frame; the loading screen stays up and no window opens until the
// commit is answered.
TEST_F(CloudSaveSystemTest, SavingWritesThePlainRecordWithoutTouchingThePlayTime) {
    SignedInCloud();
    Data()->ActivePlayerData.Money = 4567;
    // Plants an older copy with a play time of 75, so there is a value the save could wrongly
    // overwrite.
    PutCloudCopy("old", 75.0);
    cloud->SaveToCloud();
    EXPECT_TRUE(logs.Contains("Saving progress to the cloud... filename: SaveData"));
    EXPECT_TRUE(loader->IsLoading());
    Frames(1);  // opened, the commit asked
    EXPECT_TRUE(loader->IsLoading());
    EXPECT_EQ(Top(), nullptr);
    Frames(1);  // committed
    // The file holds exactly the text kept in saveString, and the next lines show that it parses
    // as a plain player record.
    EXPECT_EQ(CloudText(), cloud->saveString);
    std::optional<PlayerData> written = PlayerData::FromJson(CloudText());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->Money, 4567);
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_EQ(TopTitle(), "Save Data");
    EXPECT_EQ(TopText(), "Your data has been saved successfully.");
    EXPECT_TRUE(logs.Contains("Game  written"));  // no description is ever set
    // No metadata from the game: the stored play time still decides conflicts.
    std::optional<eng::GameServices::SavedGame> opened;
    // Opens the game again through the service to get the play time as the service sees it, not as
    // the file spells it.
    eng::GameServices::OpenSavedGame("SaveData", [&](auto, eng::GameServices::SavedGame g) { opened = g; });
    Frames(1);
    ASSERT_TRUE(opened);
    EXPECT_DOUBLE_EQ(opened->playTime, 75.0);
}

// Traces a version 2 copy: story progress goes from 9 to 0, the version from 2 to 4, and the three
// lists are emptied, while money (321) and rank points (9000) come through as they were.
TEST_F(CloudSaveSystemTest, AnOldCopyGetsOnlyTheStoryResetAndGoesHomeEvenWhenAReloadWasAsked) {
    SignedInCloud();
    Data()->ActivePlayerData.Money = 1;
    PutCloudCopy(Copy(2, 9, 9000));
    // Asks for a reload of the current scene, which the story reset overrides: the scene loaded at
    // the end is "Home".
    cloud->LoadFromCloud(true);
    EXPECT_TRUE(loader->IsLoading());
    Frames(2);
    const PlayerData& active = Data()->ActivePlayerData;
    EXPECT_EQ(active.Money, 321);
    EXPECT_EQ(active.StoryProgression, 0);
    EXPECT_EQ(active.StoryVersionCode, 4);
    EXPECT_TRUE(active.QuestProgressList.empty());
    EXPECT_TRUE(active.StageProgressList.empty());
    EXPECT_TRUE(active.TutorialIdList.empty());
    // The local file's rank-point caps (7900 from version 2) are not applied.
    EXPECT_EQ(active.RankPoint, 9000);
    EXPECT_TRUE(cloud->loadFromHomeScreen());
    // Reads the file back to show that the reset record was also saved locally, not just held in
    // memory.
    std::optional<PlayerData> local = DataManager::ReadSaveFile(Data()->SaveFilePath());
    ASSERT_TRUE(local);
    EXPECT_EQ(local->RankPoint, 9000);
    EXPECT_EQ(local->StoryVersionCode, 4);
    ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }, 10.0f));
    EXPECT_EQ(loaded.front(), "Home");
}

// Version 4 is current, so story progress and the lists arrive as they were in the copy. The
// reload flag then chooses between a success window and a scene load without a window.
TEST_F(CloudSaveSystemTest, ACurrentCopyIsMergedUnchanged) {
    struct Case {
        bool reload;
        const char* window;
        const char* scene;
    };
    // The case without a reload has to come first: it expects the list of loaded scenes to be
    // empty, and the other case adds to that list.
    for (const Case& c : {Case{false, "Load Successful", ""}, Case{true, "<no window>", "Cloud Test"}}) {
        SCOPED_TRACE(c.reload);
        SignedInCloud();
        // The reload destroys the object, so the raw pointer may dangle afterwards; the Ref tells
        // whether there is still something to destroy.
        eng::Ref<CloudSaveSystem> held(cloud);
        PutCloudCopy(Copy(4, 9, 9000));
        cloud->LoadFromCloud(c.reload);
        Frames(2);
        const PlayerData& active = Data()->ActivePlayerData;
        EXPECT_EQ(active.StoryProgression, 9);
        EXPECT_EQ(active.StageProgressList.size(), 1u);
        EXPECT_EQ(active.TutorialIdList.size(), 2u);
        EXPECT_FALSE(cloud->loadFromHomeScreen());
        EXPECT_EQ(TopTitle(), c.window);
        if (c.reload) {
            ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }, 10.0f));
            EXPECT_EQ(loaded.front(), c.scene);
        } else {
            EXPECT_EQ(TopText(), "Your save data has been loaded.");
            // A load that had been asked for would have some frames to show up before the list is
            // checked.
            Frames(5);
            EXPECT_TRUE(loaded.empty());
        }
        while (Top()) manager->RemoveModalWindow(*Top());
        if (held) eng::DestroyImmediate(&held->gameObject());  // a reload took it already
    }
}

// Two files stand for conflicting copies of one saved game: play time 20 with story 3, and play
// time 500 with story 8. The longer played one wins, so 8 is read.
TEST_F(CloudSaveSystemTest, TheLongerPlayedCopyIsTheOneRead) {
    SignedInCloud();
    PutCloudCopy(Copy(4, 3, 10), 20.0);
    const auto folder = eng::GameServices::SavedGamesFolder();
    ASSERT_TRUE(eng::Files::WriteText(folder / "SaveData~1.save", Copy(4, 8, 10)));
    ASSERT_TRUE(eng::Files::WriteText(folder / "SaveData~1.meta", "{\"playTime\": 500}"));
    cloud->LoadFromCloud(false);
    Frames(2);
    EXPECT_EQ(Data()->ActivePlayerData.StoryProgression, 8);
}

TEST_F(CloudSaveSystemTest, AnEmptySavedGameHasNoDataAndLoadingItSaysNotFound) {
    SignedInCloud();
    PutCloudCopy("");
    Data()->ActivePlayerData.Money = 77;
    cloud->CheckSaveDataExist();
    // The checking state is on from the call until the answer, so a caller can tell "not known
    // yet" from "no data".
    EXPECT_TRUE(cloud->CheckingData());
    Frames(2);
    EXPECT_FALSE(cloud->CheckingData());
    EXPECT_FALSE(cloud->DataExist());
    EXPECT_TRUE(logs.Contains("Exist False"));

    cloud->LoadFromCloud(false);
    Frames(2);
    EXPECT_TRUE(logs.Contains("No data saved to the cloud yet..."));
    // The active record keeps its 77: a copy with nothing in it must not replace it with defaults.
    EXPECT_EQ(Data()->ActivePlayerData.Money, 77);
    EXPECT_EQ(TopTitle(), "Not Found");
    EXPECT_EQ(TopText(), "Data not found. Load data cannot be processed.");

    PutCloudCopy(Copy(4, 1, 1));
    // The same object is asked again, which shows that an earlier "no" is not kept once a copy
    // exists.
    cloud->CheckSaveDataExist();
    Frames(2);
    EXPECT_TRUE(cloud->DataExist());
    EXPECT_TRUE(logs.Contains("Exist True"));
}

TEST_F(CloudSaveSystemTest, ACopyWithoutContentDoesNotReloadAndTakesTheLoadingScreenDown) {
    // Text made of white space alone is treated like an empty copy and ends in "Not Found", not in
    // a failed load.
    for (const char* text : {"", "  \n\t "}) {
        SCOPED_TRACE(std::string("'") + text + "'");
        SignedInCloud();
        PutCloudCopy(text);
        Data()->ActivePlayerData.Money = 78;
        cloud->LoadFromCloud(true);
        EXPECT_TRUE(loader->IsLoading());
        Frames(2);
        EXPECT_FALSE(loader->IsLoading());
        EXPECT_EQ(TopTitle(), "Not Found");
        // The loading screen is down, but the panel behind the window has to stay up, because the
        // window is still open.
        EXPECT_TRUE(blackPanel->gameObject().activeSelf());
        EXPECT_EQ(Data()->ActivePlayerData.Money, 78);
        Frames(5);
        EXPECT_TRUE(loaded.empty());
        while (Top()) manager->RemoveModalWindow(*Top());
        eng::DestroyImmediate(&cloud->gameObject());
    }
    // The log is not cleared between the passes, so this asks that the line came up in at least
    // one of them.
    EXPECT_TRUE(logs.Contains("Loaded save string doesn't have any content"));
}

// Both texts are valid JSON objects, so parsing alone would let them in. The first has no field
// known to a save record; the second has a known one, but holding text where a number belongs.
TEST_F(CloudSaveSystemTest, AForeignJsonObjectIsRefusedAndTheLocalSaveIsUntouched) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {{R"({"foo":1})", "it has no field of a save record"},
                          {R"({"Money":"9"})", "the field \"Money\" has the wrong type"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SignedInCloud();
        Data()->ActivePlayerData.Money = 55;
        // Writes a save first, so there is a file whose bytes can be compared after the refused
        // load.
        ASSERT_TRUE(Data()->Save());
        const auto before = eng::Files::ReadBytes(Data()->SaveFilePath());
        PutCloudCopy(c.text);
        cloud->LoadFromCloud(false);
        Frames(2);
        EXPECT_EQ(Data()->ActivePlayerData.Money, 55);
        EXPECT_EQ(eng::Files::ReadBytes(Data()->SaveFilePath()), before);
        EXPECT_EQ(TopTitle(), "Load Data");
        EXPECT_EQ(TopText(), "An error has occured. Failed to load data.");
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, std::string("The cloud copy is not a save record (") +
                                                              c.why + "); the local save is kept"));
        // Two lines are logged for one refusal: the reason above, and the general read error that
        // the other unreadable copies also give.
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning,
                                  "Error reading game: the saved game is not a readable record"));
        while (Top()) manager->RemoveModalWindow(*Top());
        eng::DestroyImmediate(&cloud->gameObject());
    }
}

// The local save has money 12 and the cloud copy 321. After the load the active record has 321,
// and the 12 must still be found in the file kept beside the save.
TEST_F(CloudSaveSystemTest, AMergeKeepsACopyOfTheLocalSaveFirst) {
    SignedInCloud();
    Data()->ActivePlayerData.Money = 12;
    ASSERT_TRUE(Data()->Save());
    PutCloudCopy(Copy(4, 9, 10));
    cloud->LoadFromCloud(false);
    Frames(2);
    EXPECT_EQ(Data()->ActivePlayerData.Money, 321);
    std::filesystem::path kept = Data()->SaveFilePath();
    // For a path, += adds the suffix to the file name itself, whereas / would make it a new path
    // component.
    kept += CloudSaveSystem::kLocalCopySuffix;
    std::optional<PlayerData> before = DataManager::ReadSaveFile(kept);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->Money, 12);
    EXPECT_TRUE(logs.Contains("The local save was kept as " + kept.filename().string()));
    EXPECT_EQ(TopTitle(), "Load Successful");
}

// Runs with and without a reload, since neither a scene change nor a success window may follow a
// failed write.
TEST_F(CloudSaveSystemTest, AFailedLocalWriteRestoresTheRecordAndStaysPut) {
    for (bool reload : {false, true}) {
        SCOPED_TRACE(reload);
        SignedInCloud();
        Data()->ActivePlayerData.Money = 64;
        // No file to keep a copy of, so the one write is the save itself.
        ASSERT_TRUE(eng::Files::Delete(Data()->SaveFilePath()));
        PutCloudCopy(Copy(2, 9, 10));  // an old copy: merged, it would send the game home
        cloud->LoadFromCloud(reload);
        Frames(1);  // opened; the read answers next frame
        // Set after the open has been answered, so that the fault meets the local write in the
        // next frame; 0 lets no write through before it.
        eng::Files::Testing::FailNextWriteAfter(0);
        Frames(1);
        // The merge would have brought 321; seeing 64 means the earlier record was put back after
        // the write failed.
        EXPECT_EQ(Data()->ActivePlayerData.Money, 64);
        EXPECT_FALSE(loader->IsLoading());
        EXPECT_EQ(TopTitle(), "Load Data");
        EXPECT_EQ(TopText(), "An error has occured. Failed to load data.");
        // The file was deleted above: there is no earlier save to speak of.
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning,
                                  "The save file could not be written; there is no earlier save"));
        EXPECT_TRUE(log.ExpectSubstring(eng::LogLevel::Warning, "No space left on device"));
        // This old copy would have set the flag had its merge gone through, so the flag must not
        // outlive the failure.
        EXPECT_FALSE(cloud->loadFromHomeScreen());
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning,
                                  "The cloud copy could not be saved locally; the previous record is kept"));
        Frames(5);
        EXPECT_TRUE(loaded.empty());
        while (Top()) manager->RemoveModalWindow(*Top());
        eng::DestroyImmediate(&cloud->gameObject());
    }
}

TEST_F(CloudSaveSystemTest, AnUnreadableCopyIsAFailedLoadAndKeepsTheRecord) {
    // Broken JSON, an array, bytes that are not UTF-8, and null: the last parses, as the array
    // does, but neither is an object.
    for (const char* text : {"{not json", "[1,2,3]", "\xff\xfe garbage", "null"}) {
        SCOPED_TRACE(text);
        SignedInCloud();
        Data()->ActivePlayerData.Money = 55;
        PutCloudCopy(text);
        // Asks for a reload so that the check at the end of the pass means something: a failed
        // load must not change the scene.
        cloud->LoadFromCloud(true);
        Frames(2);
        EXPECT_EQ(Data()->ActivePlayerData.Money, 55);
        EXPECT_FALSE(loader->IsLoading());
        EXPECT_EQ(TopTitle(), "Load Data");
        EXPECT_EQ(TopText(), "An error has occured. Failed to load data.");
        Frames(5);
        EXPECT_TRUE(loaded.empty());
        while (Top()) manager->RemoveModalWindow(*Top());
        eng::DestroyImmediate(&cloud->gameObject());
    }
    // A total over the whole loop: four texts, one line each.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Error reading game: the saved game is not a readable record"), 4);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning,
                        "The cloud copy is not a save record (it is not a JSON object); the local save is kept"),
              4);
}

// Two operations are under way at once, and each answer must reach the one that asked for it.
TEST_F(CloudSaveSystemTest, AnOperationStartedBeforeAnAnswerDoesNotRedirectIt) {
    SignedInCloud();
    // An existing but empty copy makes both mistakes visible: the text changes only if the save is
    // really carried out.
    PutCloudCopy("");
    cloud->SaveToCloud();
    cloud->CheckSaveDataExist();  // as the menu does when the question is answered
    Frames(2);
    // If the later check had taken over the first open, nothing would have been written and the
    // copy would still be empty.
    EXPECT_EQ(CloudText(), cloud->saveString);
    EXPECT_EQ(TopTitle(), "Save Data");
    EXPECT_FALSE(loader->IsLoading());
    // The save was done after two frames; the check gets one more before its state is read.
    Frames(1);
    EXPECT_FALSE(cloud->CheckingData());
}

TEST_F(CloudSaveSystemTest, AFailedOpenIsTheOperationsFailure) {
    // The name is static and so shared with whatever test runs next. The checks up to the line
    // that restores it are EXPECTs, which carry on after a failure.
    const std::string saved = CloudSaveSystem::m_saveName;
    // A name with a path in it is refused by the service as BadName, which makes the open itself
    // fail for each operation.
    CloudSaveSystem::m_saveName = "../SaveData";
    struct Case {
        const char* what;
        std::function<void(CloudSaveSystem&)> start;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"save", [](CloudSaveSystem& c) { c.SaveToCloud(); }, "Save Data", "An error has occured. Failed to save data."},
        {"load", [](CloudSaveSystem& c) { c.LoadFromCloud(true); }, "Load Data",
         "An error has occured. Failed to load data."},
        {"check", [](CloudSaveSystem& c) { c.CheckSaveDataExist(); }, "<no window>", "<no window>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignedInCloud();
        Data()->ActivePlayerData.Money = 31;
        c.start(*cloud);
        // One frame is enough, as a failed open ends the operation and no read or commit follows.
        Frames(1);
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Error opening game: BadName"));
        EXPECT_FALSE(loader->IsLoading());
        EXPECT_FALSE(cloud->CheckingData());
        EXPECT_FALSE(cloud->DataExist());
        EXPECT_EQ(TopTitle(), c.title);
        EXPECT_EQ(TopText(), c.text);
        EXPECT_EQ(Data()->ActivePlayerData.Money, 31);
        while (Top()) manager->RemoveModalWindow(*Top());
        eng::DestroyImmediate(&cloud->gameObject());
    }
    // The check opens no window when it fails, so the log is where its failure shows.
    EXPECT_TRUE(logs.Contains("Failed to check"));
    Frames(5);
    EXPECT_TRUE(loaded.empty());
    CloudSaveSystem::m_saveName = saved;
}

// Each case is one operation with its own service state; title and text are compared after the
// same number of frames.
TEST_F(CloudSaveSystemTest, IndonesianResultWindows) {
    eng::Localization::SetLanguage("Indonesian");
    struct Case {
        const char* name;
        // The object pointer is passed by reference because each case has to prepare the service
        // before it makes the object, and the loop destroys that object afterwards.
        std::function<void(CloudFixture&, CloudSaveSystem*&)> run;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"sign-in failure",
         [](CloudFixture& f, CloudSaveSystem*& c) {
             eng::GameServices::SetSignInSucceeds(false);
             // Undoes the mark the loop has just set, so that the new object signs in by itself as
             // on a first launch.
             eng::Prefs::DeleteKey(CloudSaveSystem::kFirstTimeKey);
             c = f.MakeCloudPublic();
         },
         "Login Gagal", "Tidak dapat login ke Game Services."},
        {"save while signed out",
         [](CloudFixture& f, CloudSaveSystem*& c) {
             // Making the object with no one signed in leaves the save as the only source of a
             // window.
             eng::GameServices::SetSignedIn(false);
             c = f.MakeCloudPublic();
             c->SaveToCloud();
         },
         "Simpan Data Gagal", "Data gagal tersimpan. Silahkan login untuk menggunakan fitur penyimpanan."},
        {"save",
         [](CloudFixture& f, CloudSaveSystem*& c) {
             eng::GameServices::SetSignedIn(true);
             c = f.MakeCloudPublic();
             c->SaveToCloud();
         },
         "Simpan Data", "Penyimpanan data telah berhasil."},
        {"load",
         [](CloudFixture& f, CloudSaveSystem*& c) {
             eng::GameServices::SetSignedIn(true);
             c = f.MakeCloudPublic();
             // No copy is planted here: this reads the one written by the save case above, so
             // those two cases have to keep their order.
             c->LoadFromCloud(false);
         },
         "Baca Data", "Data telah berhasil dibaca."},
        {"load failure",
         [](CloudFixture& f, CloudSaveSystem*& c) {
             eng::GameServices::SetSignedIn(true);
             // Planted before the load and left in place; the later cases write their own text
             // over it.
             f.PutCloudCopyPublic("{broken");
             c = f.MakeCloudPublic();
             c->LoadFromCloud(false);
         },
         "Baca Data", "Terjadi kesalahan. Data gagal dibaca."},
        {"foreign copy",
         [](CloudFixture& f, CloudSaveSystem*& c) {
             eng::GameServices::SetSignedIn(true);
             f.PutCloudCopyPublic(R"({"Money":"9"})");
             c = f.MakeCloudPublic();
             c->LoadFromCloud(false);
         },
         "Baca Data", "Terjadi kesalahan. Data gagal dibaca."},
        {"empty copy",
         [](CloudFixture& f, CloudSaveSystem*& c) {
             eng::GameServices::SetSignedIn(true);
             f.PutCloudCopyPublic("");
             c = f.MakeCloudPublic();
             c->LoadFromCloud(false);
         },
         "Tidak Ada Data", "Data tidak ditemukan. Pembacaan data tidak dapat dilakukan."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Preferences outlive the cases, so the mark is set again for each one; the sign-in
        // failure case removes it.
        eng::Prefs::SetInt(CloudSaveSystem::kFirstTimeKey, 1);
        eng::GameServices::Reset();
        CloudSaveSystem* made = nullptr;
        c.run(*this, made);
        // Covers the longest chain here, an open followed by a read or commit, with a frame to
        // spare.
        Frames(3);
        EXPECT_EQ(TopTitle(), c.title);
        EXPECT_EQ(TopText(), c.text);
        while (Top()) manager->RemoveModalWindow(*Top());
        eng::DestroyImmediate(&made->gameObject());
    }
    // The load failure's unreadable copy and the foreign one.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Error reading game: the saved game is not a readable record"), 2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "The cloud copy is not a save record (it is not a JSON object); the local save is kept"));
    EXPECT_TRUE(log.Contains(
        eng::LogLevel::Warning,
        "The cloud copy is not a save record (the field \"Money\" has the wrong type); the local save is kept"));
}

}  // namespace
