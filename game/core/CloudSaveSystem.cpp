#include "game/core/CloudSaveSystem.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Prefs.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/DataManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneLoader.h"

namespace game {
namespace {

using Status = eng::GameServices::Status;

bool Indonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

const char* StatusName(Status s) {
    switch (s) {
        case Status::Success: return "Success";
        case Status::NotSignedIn: return "NotSignedIn";
        case Status::BadName: return "BadName";
        case Status::NotFound: return "NotFound";
        case Status::IoError: return "IoError";
    }
    return "Unknown";
}

// An information window in the current language; none without a window service.
void Inform(const std::string& titleEn, const std::string& textEn, const std::string& titleId,
            const std::string& textId, bool blackout) {
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (!windows) return;
    if (Indonesian()) windows->Message(titleId, textId, blackout);
    else windows->Message(titleEn, textEn, blackout);
}

void LoadingScreen(bool show) {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadingScreen(show);
}

}  // namespace

void CloudSaveSystem::Awake() {
    Singleton<CloudSaveSystem>::Awake();
    if (!eng::Prefs::HasKey(kFirstTimeKey)) {
        eng::Prefs::SetInt(kFirstTimeKey, 1);
        Authenticate();
    }
    if (eng::Prefs::HasKey(kLoggedInKey) && eng::Prefs::GetInt(kLoggedInKey) == 1) Authenticate();
}

bool CloudSaveSystem::Authenticated() const { return eng::GameServices::IsSignedIn(); }

std::string CloudSaveSystem::UserName() const { return eng::GameServices::UserName(); }

void CloudSaveSystem::Authenticate(std::function<void(bool)> callback) {
    if (Authenticated() || mAuthenticating) {
        eng::Log::Warning("Ignoring repeated call to Authenticate().");
        return;
    }
    eng::Log::Info("Auth");
    mAuthenticating = true;
    eng::Ref<CloudSaveSystem> self(this);
    eng::GameServices::Authenticate([self, callback = std::move(callback)](bool success) {
        if (!self) return;  // the scene that asked is gone
        self->mAuthenticating = false;
        if (callback) callback(success);
        if (!success) {
            const std::string name = eng::GameServices::kServiceName;
            Inform("Sign In Failed", "Failed to sign in with " + name + ".", "Login Gagal",
                   "Tidak dapat login ke " + name + ".", false);
            return;
        }
        eng::Prefs::SetInt(kLoggedInKey, 1);
        self->OnAuthenticateSuccess.Raise();
    });
}

void CloudSaveSystem::SignOut() {
    eng::GameServices::SignOut();
    eng::Prefs::SetInt(kLoggedInKey, 0);
    OnSignedOut.Raise();
}

void CloudSaveSystem::SaveToCloud() {
    if (!Authenticated()) {
        Inform("Save Failed", "Cannot save game data. Please sign in to use Cloud Save.", "Simpan Data Gagal",
               "Data gagal tersimpan. Silahkan login untuk menggunakan fitur penyimpanan.", true);
        eng::Log::Info("Not authenticated!");
        return;
    }
    eng::Log::Info("Saving progress to the cloud... filename: " + m_saveName);
    LoadingScreen(true);
    m_saving = true;
    _onlyCheckData = false;
    Open(Purpose::Save, false);
}

void CloudSaveSystem::LoadFromCloud(bool reloadScene) {
    eng::Log::Info("Loading game progress from the cloud.");
    m_saving = false;
    _onlyCheckData = false;
    if (reloadScene) LoadingScreen(true);
    _reloadSceneAfterLoad = reloadScene;
    Open(Purpose::Load, reloadScene);
}

void CloudSaveSystem::CheckSaveDataExist() {
    _checkingData = true;
    m_saving = false;
    _onlyCheckData = true;
    Open(Purpose::Check, false);
}

void CloudSaveSystem::Open(Purpose purpose, bool reloadScene) {
    eng::Ref<CloudSaveSystem> self(this);
    eng::GameServices::OpenSavedGame(m_saveName, [self, purpose, reloadScene](Status status,
                                                                             eng::GameServices::SavedGame game) {
        if (self) self->OnOpened(purpose, reloadScene, status, game);
    });
}

void CloudSaveSystem::OnOpened(Purpose purpose, bool reloadScene, Status status,
                               const eng::GameServices::SavedGame& game) {
    eng::Ref<CloudSaveSystem> self(this);
    if (status != Status::Success) {
        eng::Log::Warning(std::string("Error opening game: ") + StatusName(status));
        // Nothing will answer later: take down what this operation put up.
        if (purpose == Purpose::Save || (purpose == Purpose::Load && reloadScene)) LoadingScreen(false);
        if (purpose == Purpose::Check) {
            _dataExist = false;
            _checkingData = false;
        }
        return;
    }
    switch (purpose) {
        case Purpose::Save:
            eng::GameServices::CommitSavedGame(game, eng::GameServices::MetadataUpdate{}, ToBytes(),
                                               [self](Status s, eng::GameServices::SavedGame g) {
                                                   if (self) self->OnCommitted(s, g);
                                               });
            break;
        case Purpose::Load:
            eng::GameServices::ReadSavedGame(game, [self, reloadScene](Status s, std::vector<uint8_t> bytes) {
                if (self) self->OnLoadRead(reloadScene, s, bytes);
            });
            break;
        case Purpose::Check:
            eng::GameServices::ReadSavedGame(game, [self](Status s, std::vector<uint8_t> bytes) {
                if (self) self->OnCheckRead(s, bytes);
            });
            break;
    }
}

void CloudSaveSystem::ShowLoadFailure(bool reloadScene) {
    if (reloadScene) LoadingScreen(false);
    Inform("Load Data", "An error has occured. Failed to load data.", "Baca Data",
           "Terjadi kesalahan. Data gagal dibaca.", true);
}

void CloudSaveSystem::OnLoadRead(bool reloadScene, Status status, const std::vector<uint8_t>& bytes) {
    if (status != Status::Success) {
        ShowLoadFailure(reloadScene);
        eng::Log::Warning(std::string("Error reading game: ") + StatusName(status));
        return;
    }
    // The service hands no null array: a game never written reads as empty, whose text
    // then has no content.
    if (!MergeWith(FromBytes(bytes))) {
        ShowLoadFailure(reloadScene);
        eng::Log::Warning("Error reading game: the saved game is not a readable record");
        return;
    }
    if (_loadFromHomeScreen) {
        if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadSceneAsync("Home");
    } else if (reloadScene) {
        if (SceneLoader* loader = SceneLoader::Instance()) loader->ReloadSceneAsync();
    } else {
        Inform("Load Successful", "Your save data has been loaded.", "Baca Data", "Data telah berhasil dibaca.",
               true);
    }
}

void CloudSaveSystem::OnCheckRead(Status status, const std::vector<uint8_t>& bytes) {
    if (status == Status::Success) {
        _dataExist = !bytes.empty();
        eng::Log::Info(std::string("Exist ") + (_dataExist ? "True" : "False"));
    } else {
        _dataExist = false;
        eng::Log::Info("Failed to check");
    }
    _checkingData = false;
}

void CloudSaveSystem::OnCommitted(Status status, const eng::GameServices::SavedGame& game) {
    LoadingScreen(false);
    if (status == Status::Success) {
        Inform("Save Data", "Your data has been saved successfully.", "Simpan Data",
               "Penyimpanan data telah berhasil.", true);
        eng::Log::Info("Game " + game.description + " written");
    } else {
        Inform("Save Data", "An error has occured. Failed to save data.", "Simpan Data",
               "Kesalahan terjadi. Data gagal disimpan.", true);
    }
}

std::vector<uint8_t> CloudSaveSystem::ToBytes() {
    DataManager* data = DataManager::Instance();
    saveString = data ? data->ActivePlayerData.ToJson() : PlayerData().ToJson();
    return std::vector<uint8_t>(saveString.begin(), saveString.end());
}

std::string CloudSaveSystem::FromBytes(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

bool CloudSaveSystem::MergeWith(const std::string& text) {
    if (text.empty()) {
        eng::Log::Info("Loaded save string doesn't have any content");
        return true;
    }
    saveString = text;
    std::optional<PlayerData> read = PlayerData::FromJson(text);
    if (!read) return false;
    PlayerData& record = *read;
    // Only the story reset applies to a cloud copy; the local file's rank-point steps do not.
    if (record.StoryVersionCode <= 3) {
        record.StoryProgression = 0;
        record.StoryVersionCode = 4;
        record.QuestProgressList.clear();
        record.StageProgressList.clear();
        record.TutorialIdList.clear();
        _loadFromHomeScreen = true;
    }
    DataManager* data = DataManager::Instance();
    if (!data) return false;
    data->ActivePlayerData = std::move(record);
    data->Save();
    return true;
}

void CloudSaveSystem::showUI() {
    // The local service has no selection screen to show.
    if (!Authenticated()) {
        eng::Log::Error("Save Game client is null...");
        return;
    }
    eng::Log::Warning("The saved-game selection screen is not available on this platform.");
}

void CloudSaveSystem::Reflect(eng::TypeBuilder<CloudSaveSystem>& b) {
    b.Method("SignOut", &CloudSaveSystem::SignOut)
        .Method("SaveToCloud", &CloudSaveSystem::SaveToCloud)
        .Method("LoadFromCloud", &CloudSaveSystem::LoadFromCloud)
        .Method("CheckSaveDataExist", &CloudSaveSystem::CheckSaveDataExist)
        .Method("showUI", &CloudSaveSystem::showUI);
}

ENG_REGISTER(CloudSaveSystem, eng::Behaviour)

}  // namespace game
