/*
 * Drives the cloud-save window: it shows the signed-in or the signed-out face and turns button
 * presses into calls on the cloud save service. The service's events and ShowWindow lead to the
 * same two methods, so both faces are set up in one place. Saving and loading first start an
 * existence check, whose answer comes on a later frame; a routine waits for it and then opens a
 * yes/no window. The cloud operation itself starts from that window's callback.
 */
#include "game/core/CloudSystemMenu.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/platform/Localization.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"

namespace game {
namespace {

// English is the fallback: each language other than "Indonesian" gets the first text given to
// Pick.
bool Indonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

std::string Pick(const std::string& english, const std::string& indonesian) {
    return Indonesian() ? indonesian : english;
}

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::TryGetInstance()) audio->PlaySound(name);
}

}  // namespace

// Paired with OnDisable, which removes the same two handlers. Sign-in changes announced while the
// menu is disabled do not reach it, so ShowWindow reads the state again on opening.
void CloudSystemMenu::OnEnable() {
    CloudSaveSystem* cloud = CloudSaveSystem::Instance();
    if (!cloud) return;
    cloud->OnAuthenticateSuccess.Add(this, &CloudSystemMenu::OnAuthenticateSuccess);
    cloud->OnSignedOut.Add(this, &CloudSystemMenu::OnSignedOut);
}

void CloudSystemMenu::OnDisable() {
    CloudSaveSystem* cloud = CloudSaveSystem::TryGetInstance();
    if (!cloud) return;
    cloud->OnAuthenticateSuccess.Remove(this, &CloudSystemMenu::OnAuthenticateSuccess);
    cloud->OnSignedOut.Remove(this, &CloudSystemMenu::OnSignedOut);
}

// Runs on the service's event and also from ShowWindow when the player is already signed in, so
// opening the window starts a fresh existence check too.
void CloudSystemMenu::OnAuthenticateSuccess() {
    CloudSaveSystem* cloud = CloudSaveSystem::TryGetInstance();
    if (cloud) cloud->CheckSaveDataExist();
    SetShown(SignInButton, false);
    SetShown(SignOutButton, true);
    if (NameText) NameText->SetText(cloud ? cloud->UserName() : std::string());
    SetShown(Element, true);
    if (NotifNoDataText) NotifNoDataText->gameObject().SetActive(false);
}

void CloudSystemMenu::OnSignedOut() {
    SetShown(SignInButton, true);
    SetShown(SignOutButton, false);
    if (NameText) NameText->SetText(Pick("Not Signed In", "Belum Login"));
    if (NotifNoDataText)
        NotifNoDataText->SetText(
            Pick("Please Sign in to use Cloud Save feature.", "Silahkan Login untuk menggunakan Cloud Save."));
    SetShown(Element, false);
    if (NotifNoDataText) NotifNoDataText->gameObject().SetActive(true);
}

void CloudSystemMenu::ShowWindow(bool show) {
    if (!show) {
        SetShown(MenuWindow, false);
        PlaySound("Cancel");
        return;
    }
    SetShown(MenuWindow, true);
    if (MenuPanel) {
        eng::Transform& body = MenuPanel->transform();
        // The panel starts flat, with y scale 0, and grows to full height in kOpenDuration (0.2
        // seconds). A scale tween left from an earlier opening is stopped first, or two tweens
        // would write the same scale.
        body.SetLocalScale(eng::Vector3(1.0f, 0.0f, 1.0f));
        eng::tween::KillTarget(&body);
        eng::tween::Scale(body, eng::Vector3(1.0f, 1.0f, 1.0f), kOpenDuration)
            .SetEase(eng::Ease::InExpo)
            .SetUpdate(true);
    }
    CloudSaveSystem* cloud = CloudSaveSystem::TryGetInstance();
    if (cloud && cloud->Authenticated()) OnAuthenticateSuccess();
    else OnSignedOut();
    PlaySound("Button Press");
}

void CloudSystemMenu::SignIn() {
    if (CloudSaveSystem* cloud = CloudSaveSystem::TryGetInstance()) cloud->Authenticate();
}

void CloudSystemMenu::SignOut() {
    if (CloudSaveSystem* cloud = CloudSaveSystem::TryGetInstance()) cloud->SignOut();
}

// The check has to be requested before AfterCheck: the wait ends as soon as CheckingData is false,
// and without a new check it would end at once with an older answer.
void CloudSystemMenu::SaveToCloud() {
    CloudSaveSystem* cloud = CloudSaveSystem::TryGetInstance();
    if (!cloud) return;
    cloud->CheckSaveDataExist();
    AfterCheck(&CloudSystemMenu::AskToSave);
}

void CloudSystemMenu::LoadFromCloud() {
    CloudSaveSystem* cloud = CloudSaveSystem::TryGetInstance();
    if (!cloud) return;
    cloud->CheckSaveDataExist();
    AfterCheck(&CloudSystemMenu::AskToLoad);
}

// ask is AskToSave or AskToLoad. A new request stops the wait of the one before, so pressing save
// and then load before the answer arrives brings up just the load question.
void CloudSystemMenu::AfterCheck(void (CloudSystemMenu::*ask)()) {
    // The check answers on a later frame; reading DataExist before that reads the answer
    // of an older check (a load right after a save would say "Not Found").
    if (_askRoutine.running()) StopRoutine(_askRoutine);
    if (!gameObject().activeInHierarchy()) {
        eng::Log::Warning("CloudSystemMenu on '" + gameObject().name +
                          "' is inactive and cannot wait for the cloud check; asking with the last answer");
        (this->*ask)();
        return;
    }
    _askRoutine = StartRoutine(AskWhenChecked(ask));
}

eng::Routine CloudSystemMenu::AskWhenChecked(void (CloudSystemMenu::*ask)()) {
    // The instance is fetched again on each frame because the service may go away during the wait;
    // the loop then ends and nothing is asked. If no check is running, the question comes without
    // waiting a frame.
    while (CloudSaveSystem* cloud = CloudSaveSystem::TryGetInstance()) {
        if (!cloud->CheckingData()) break;
        co_await eng::NextFrame{};
    }
    _askRoutine.reset();
    if (CloudSaveSystem::TryGetInstance()) (this->*ask)();
}

// An existing cloud save changes just the wording, to a warning about overwriting; the yes answer
// does the same in both cases.
void CloudSystemMenu::AskToSave() {
    CloudSaveSystem* cloud = CloudSaveSystem::TryGetInstance();
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (!cloud || !windows) return;
    const bool dataExist = cloud->DataExist();
    const std::string title = Pick("Save Data", "Simpan Data");
    const std::string question =
        dataExist ? Pick("Are you sure you want to overwrite the Save Data?",
                         "Apakah kamu yakin ingin menimpa Data yang tersimpan?")
                  : Pick("Are you sure you want to save?", "Apakah kamu yakin ingin menyimpan data?");
    // The player answers later, when the service may be gone, so the callback keeps a Ref and
    // tests it before use.
    eng::Ref<CloudSaveSystem> target(cloud);
    windows->Message(
        title, question,
        [target] {
            if (target) target->SaveToCloud();
        },
        {}, {}, ModalWindowType::YesNo, true);
}

// Without cloud data this ends in a plain notice that starts no load. Otherwise a yes loads with
// reloadScene set to true.
void CloudSystemMenu::AskToLoad() {
    CloudSaveSystem* cloud = CloudSaveSystem::TryGetInstance();
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (!cloud || !windows) return;
    if (!cloud->DataExist()) {
        windows->Message(Pick("Not Found", "Tidak Ada Data"),
                         Pick("Data not found. Load data cannot be processed.",
                              "Data tidak ditemukan. Pembacaan data tidak dapat dilakukan."),
                         true);
        return;
    }
    eng::Ref<CloudSaveSystem> target(cloud);
    windows->Message(
        Pick("Load Data", "Baca Data"),
        Pick("Are you sure you want to read the Saved Data?", "Apakah kamu yakin ingin membaca Data dari Cloud?"),
        [target] {
            if (target) target->LoadFromCloud(true);
        },
        {}, {}, ModalWindowType::YesNo, true);
}

// Content files name fields and bound calls by these strings, so a renamed entry breaks the
// windows and buttons that use it. The AskTo methods are not listed and cannot be bound by name.
void CloudSystemMenu::Reflect(eng::TypeBuilder<CloudSystemMenu>& b) {
    b.Field("MenuWindow", &CloudSystemMenu::MenuWindow)
        .Field("MenuPanel", &CloudSystemMenu::MenuPanel)
        .Field("NameText", &CloudSystemMenu::NameText)
        .Field("SignInButton", &CloudSystemMenu::SignInButton)
        .Field("SignOutButton", &CloudSystemMenu::SignOutButton)
        .Field("Element", &CloudSystemMenu::Element)
        .Field("NotifNoDataText", &CloudSystemMenu::NotifNoDataText)
        .Method("ShowWindow", &CloudSystemMenu::ShowWindow)
        .Method("SignIn", &CloudSystemMenu::SignIn)
        .Method("SignOut", &CloudSystemMenu::SignOut)
        .Method("SaveToCloud", &CloudSystemMenu::SaveToCloud)
        .Method("LoadFromCloud", &CloudSystemMenu::LoadFromCloud)
        .Method("OnAuthenticateSuccess", &CloudSystemMenu::OnAuthenticateSuccess)
        .Method("OnSignedOut", &CloudSystemMenu::OnSignedOut);
}

ENG_REGISTER(CloudSystemMenu, eng::Behaviour)

}  // namespace game
