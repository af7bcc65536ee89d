/*
 * Polls the back key, turns a tap into a scene load and offers the cloud save. Update feeds
 * _delayTimer, which GoToHome checks together with FileReady before it acts. Both cloud entries,
 * AuthenticateToLoad and LoadGameData, lead to StartOffer, which keeps OfferCloudCopy to a single
 * running coroutine. LoadGameData does nothing until AuthenticateToLoad has set _loadData, and
 * enabling or disabling the screen clears that flag again.
 */
#include "game/core/TitleScreen.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Localization.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/CloudSaveSystem.h"
#include "game/core/DataManager.h"
#include "game/core/SceneLoader.h"
#include "game/stages/StageReference.h"

namespace game {
namespace {

// Any language other than exactly "Indonesian" gets the English text.
std::string Pick(const char* english, const char* indonesian) {
    return eng::Localization::CurrentLanguage() == "Indonesian" ? indonesian : english;
}

}  // namespace

void TitleScreen::OnEnable() {
    _loadData = false;
    ShowBlocker(false);
}

void TitleScreen::OnDisable() { _loadData = false; }

void TitleScreen::Update() {
    // The timer adds up over the component's life; enabling the screen again does not restart the
    // InputDelay wait.
    _delayTimer += eng::Time::deltaTime();
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    // An open window or a registered back button takes the back key first.
    if (windows && (!windows->ActiveBackEvent.empty() || !windows->ActiveModalWindowStack.empty())) return;
    if (SceneLoader* loader = SceneLoader::TryGetInstance(); loader && loader->IsLoading()) return;
    AskToExit();
}

void TitleScreen::AskToExit() {
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (!windows) return;
    // The window can outlive this screen, so the answer goes through a Ref that is tested first,
    // not through a raw this.
    eng::Ref<TitleScreen> self(this);
    windows->Message(
        Pick("Are you sure?", "Konfirmasi"), Pick("Are you sure you want to exit?", "Apakah kamu yakin ingin keluar?"),
        [self] {
            if (self) self->ExitGame();
        },
        {}, {}, ModalWindowType::YesNo, true);
}

void TitleScreen::GoToHome() {
    // Early taps are dropped, not queued: with InputDelay 1.5, a tap at 1.4 s does nothing and the
    // player has to tap again.
    if (!FileReady || _delayTimer < InputDelay) return;
    SceneLoader* loader = SceneLoader::Instance();
    if (!loader) return;
    if (loader->IsLoading()) return;  // the first tap's load is on its way
    DataManager* data = DataManager::Instance();
    // Without a DataManager the progression counts as 0, which leads to the tutorial.
    const int story = data ? data->ActivePlayerData.StoryProgression : 0;
    AudioManager::PlayIfPresent("Main Menu Enter");
    if (story == 0) {
        if (!TutorialStageData) {
            eng::Log::Warning("TitleScreen on '" + gameObject().name +
                              "' has no TutorialStageData; the tutorial stage starts without a stage definition");
        }
        // Set before the load is requested, so the choice is in place when the stage scene starts.
        // It is null when no tutorial data is assigned, and the load still goes ahead.
        StageReference::ChoosenStageData = TutorialStageData.get();
        loader->LoadSceneAsync("Scene 03");
    } else {
        loader->LoadSceneAsync("Home");
    }
}

void TitleScreen::ReadyToAccess(bool state) { FileReady = state; }

void TitleScreen::ShowBlocker(bool shown) {
    if (InputBlocker) InputBlocker->SetActive(shown);
}

void TitleScreen::AuthenticateToLoad() {
    CloudSaveSystem* cloud = CloudSaveSystem::TryGetInstance();
    if (!cloud) return;
    // LoadGameData returns at once unless this is set. It stays set when a sign-in is still
    // running, so a later LoadGameData call can go on from there.
    _loadData = true;
    ShowBlocker(true);
    if (cloud->Authenticated()) {
        LoadGameData();
        return;
    }
    // The sign-in started at launch is still running: a second one would be ignored and
    // never answer, leaving the blocker up for good.
    if (cloud->authenticating()) {
        eng::Log::Info("A sign-in is already in progress; the cloud copy can be read once it is done");
        ShowBlocker(false);
        return;
    }
    eng::Ref<TitleScreen> self(this);
    cloud->Authenticate([self](bool success) {
        if (!self) return;
        // On success the blocker stays up, and OfferCloudCopy lowers it once the check is over.
        if (success) self->StartOffer();
        else self->ShowBlocker(false);  // the service shows why
    });
}

void TitleScreen::LoadGameData() {
    if (!CloudSaveSystem::TryGetInstance() || !_loadData) return;
    ShowBlocker(true);
    StartOffer();
}

void TitleScreen::StartOffer() {
    if (!gameObject().activeInHierarchy()) return;
    // A repeated request replaces the running offer; two side by side could each open a window.
    if (_offer.running()) StopRoutine(_offer);
    _offer = StartRoutine(OfferCloudCopy());
}

eng::Routine TitleScreen::OfferCloudCopy() {
    CloudSaveSystem* cloud = CloudSaveSystem::TryGetInstance();
    if (!cloud) co_return;
    // The service may be destroyed between frames. The Ref then tests false, which ends the wait
    // below instead of reading a dead object.
    eng::Ref<CloudSaveSystem> service(cloud);
    cloud->CheckSaveDataExist();
    while (service && service->CheckingData()) co_await eng::NextFrame{};
    // Lowered before the checks that follow, so the blocker does not stay up when the service or
    // the window manager is gone.
    ShowBlocker(false);
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (!service || !windows) co_return;
    if (service->DataExist()) {
        // Nothing is read from the cloud until the player confirms. The callback tests the service
        // again, since it can disappear while the window is open.
        windows->Message(
            Pick("Load Data", "Baca Data"),
            Pick("Are you sure you want to read the saved data?", "Apakah kamu yakin ingin membaca Data dari Cloud?"),
            [service] {
                if (service) service->LoadFromCloud(false);
            },
            {}, {}, ModalWindowType::YesNo, true);
    } else {
        windows->Message(Pick("Not Found", "Tidak Ada Data"),
                         Pick("Data not found. Load data cannot be processed.",
                              "Data tidak ditemukan. Pembacaan data tidak dapat dilakukan."),
                         true);
    }
}

void TitleScreen::ExitGame() { eng::Application::Quit(); }

void TitleScreen::Reflect(eng::TypeBuilder<TitleScreen>& t) {
    t.Field("FileReady", &TitleScreen::FileReady)
        .Field("TutorialStageData", &TitleScreen::TutorialStageData)
        .Field("InputBlocker", &TitleScreen::InputBlocker)
        .Field("InputDelay", &TitleScreen::InputDelay)
        .Method("GoToHome", &TitleScreen::GoToHome)
        .Method("ReadyToAccess", &TitleScreen::ReadyToAccess)
        .Method("AuthenticateToLoad", &TitleScreen::AuthenticateToLoad)
        .Method("LoadGameData", &TitleScreen::LoadGameData)
        .Method("ExitGame", &TitleScreen::ExitGame);
}

ENG_REGISTER(TitleScreen, eng::Behaviour)

}  // namespace game
