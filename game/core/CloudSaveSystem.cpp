/*
 * Signs the player in and saves, loads or checks one named saved game through the game services.
 * Every operation passes through Open; OnOpened then commits or reads according to the Purpose,
 * and the answer ends in OnCommitted, OnLoadRead or OnCheckRead. Service callbacks hold an
 * eng::Ref to this object and do nothing once it is gone. A loaded text replaces the active record
 * only through Merge, which vets it, keeps a copy of the local save and puts the old record back
 * if writing fails.
 */
#include "game/core/CloudSaveSystem.h"

#include <optional>

#include <nlohmann/json.hpp>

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
    // Any language other than Indonesian gets the English pair.
    if (Indonesian()) windows->Message(titleId, textId, blackout);
    else windows->Message(titleEn, textEn, blackout);
}

void LoadingScreen(bool show) {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadingScreen(show);
}

void InformLoadFailure() {
    Inform("Load Data", "An error has occured. Failed to load data.", "Baca Data",
           "Terjadi kesalahan. Data gagal dibaca.", true);
}

void InformSaveFailure() {
    Inform("Save Data", "An error has occured. Failed to save data.", "Simpan Data",
           "Kesalahan terjadi. Data gagal disimpan.", true);
}

void InformNotFound() {
    Inform("Not Found", "Data not found. Load data cannot be processed.", "Tidak Ada Data",
           "Data tidak ditemukan. Pembacaan data tidak dapat dilakukan.", true);
}

// True for an empty text as well as for one of only spaces, tabs and line breaks.
bool HasNoContent(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Numbers of either kind are one kind here: a count written as 5.0 is still a count.
int KindOf(const nlohmann::json& value) {
    // The library has separate types for signed, unsigned and floating numbers; all become 1. The
    // offset of 10 below keeps other types clear of that value, since the library's own number for
    // an object is also 1.
    if (value.is_number()) return 1;
    return static_cast<int>(value.type()) + 10;
}

// A save record names at least one of the record's keys, each with the record's kind of
// value. Anything else (another game's JSON, a hand-edited copy) would merge as a blank
// record over the player's progress.
bool LooksLikeSaveRecord(const std::string& text, std::string* why) {
    // The false argument turns parse exceptions off. Malformed text then yields a discarded value,
    // which is not an object and is refused by the next test.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        *why = "it is not a JSON object";
        return false;
    }
    // A default record serves as the schema and is built once, on the first call. Only keys that
    // PlayerData writes for a default record are therefore checked.
    static const nlohmann::json blank = nlohmann::json::parse(PlayerData().ToJson());
    int known = 0;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        auto field = blank.find(it.key());
        // Unknown keys are skipped rather than refused, so a record with extra fields still passes
        // if it has a known one.
        if (field == blank.end()) continue;
        ++known;
        if (KindOf(*field) != KindOf(it.value())) {
            *why = "the field \"" + it.key() + "\" has the wrong type";
            return false;
        }
    }
    if (known == 0) {
        *why = "it has no field of a save record";
        return false;
    }
    return true;
}

}  // namespace

// The first run tries to sign in once and marks that it did. Later runs sign in only if the stored
// flag is 1, which a successful sign-in writes and SignOut clears, so a player whose first sign-in
// failed is not asked again at every start.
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

// Only one request runs at a time. An ignored call does not run its callback, so a caller must not
// wait for it.
void CloudSaveSystem::Authenticate(std::function<void(bool)> callback) {
    if (Authenticated() || mAuthenticating) {
        eng::Log::Warning("Ignoring repeated call to Authenticate().");
        return;
    }
    eng::Log::Info("Auth");
    // Set before the request, so that an answer delivered at once can still clear it.
    mAuthenticating = true;
    eng::Ref<CloudSaveSystem> self(this);
    eng::GameServices::Authenticate([self, callback = std::move(callback)](bool success) {
        if (!self) return;  // the scene that asked is gone
        self->mAuthenticating = false;
        // The caller hears of either outcome before the failure window opens or
        // OnAuthenticateSuccess is raised.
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
    // Keeps the next Awake from signing in again by itself.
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
    // Stays up until OnCommitted hides it. A failed open is routed there too, so every answered
    // save takes the screen down.
    LoadingScreen(true);
    m_saving = true;
    _onlyCheckData = false;
    Open(Purpose::Save, false);
}

// Has no sign-in test of its own; a failed open is reported through ShowLoadFailure. The
// reloadScene value travels with the request through the callbacks, so a later call cannot change
// how this one ends.
void CloudSaveSystem::LoadFromCloud(bool reloadScene) {
    eng::Log::Info("Loading game progress from the cloud.");
    m_saving = false;
    _onlyCheckData = false;
    if (reloadScene) LoadingScreen(true);
    _reloadSceneAfterLoad = reloadScene;
    Open(Purpose::Load, reloadScene);
}

void CloudSaveSystem::CheckSaveDataExist() {
    // Marks the check as pending until OnCheckRead clears it; _dataExist holds this check's answer
    // only after that.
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
        // Nothing will answer later: the open's failure is the operation's failure.
        switch (purpose) {
            case Purpose::Save:
                // OnCommitted takes down the loading screen and shows the failure window, just as
                // for a failed commit.
                OnCommitted(status, game);
                break;
            case Purpose::Load:
                ShowLoadFailure(reloadScene);
                break;
            case Purpose::Check:
                OnCheckRead(status, {});
                break;
        }
        return;
    }
    switch (purpose) {
        case Purpose::Save:
            // ToBytes runs here, so the save holds the record as it is when the open is answered,
            // not as it was when SaveToCloud was called.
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
    // Only a load with reloadScene raised the screen, so only that one lowers it.
    if (reloadScene) LoadingScreen(false);
    InformLoadFailure();
}

void CloudSaveSystem::OnLoadRead(bool reloadScene, Status status, const std::vector<uint8_t>& bytes) {
    if (status != Status::Success) {
        ShowLoadFailure(reloadScene);
        eng::Log::Warning(std::string("Error reading game: ") + StatusName(status));
        return;
    }
    // A game never written reads as empty: there is nothing to load, and saying it was
    // loaded would be wrong.
    const std::string text = FromBytes(bytes);
    if (HasNoContent(text)) {
        // A text of blanks only goes to MergeWith just for its log line; Merge returns before it
        // touches the record.
        if (bytes.empty()) eng::Log::Info("No data saved to the cloud yet...");
        else MergeWith(text);
        if (reloadScene) LoadingScreen(false);
        InformNotFound();
        return;
    }
    // Every failed result leaves the active record as it was and ends with the failure window;
    // only Merged goes on to the scene step below.
    switch (Merge(text)) {
        case MergeResult::Merged:
            break;
        case MergeResult::Refused:
            ShowLoadFailure(reloadScene);
            eng::Log::Warning("Error reading game: the saved game is not a readable record");
            return;
        case MergeResult::NotWritten:
            ShowLoadFailure(reloadScene);
            eng::Log::Warning("The cloud copy could not be saved locally; the previous record is kept");
            return;
    }
    // Merge sets this flag when it has reset the story. It is tested first, so such a load goes to
    // Home even if the caller asked for no reload.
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
    // Cleared last, after _dataExist is set, on success and failure alike.
    _checkingData = false;
}

void CloudSaveSystem::OnCommitted(Status status, const eng::GameServices::SavedGame& game) {
    LoadingScreen(false);
    if (status == Status::Success) {
        Inform("Save Data", "Your data has been saved successfully.", "Simpan Data",
               "Penyimpanan data telah berhasil.", true);
        eng::Log::Info("Game " + game.description + " written");
    } else {
        InformSaveFailure();
    }
}

// One byte per character with no terminator, so "{}" becomes two bytes; FromBytes reverses it
// exactly. The text also stays in saveString.
std::vector<uint8_t> CloudSaveSystem::ToBytes() {
    DataManager* data = DataManager::Instance();
    saveString = data ? data->ActivePlayerData.ToJson() : PlayerData().ToJson();
    return std::vector<uint8_t>(saveString.begin(), saveString.end());
}

std::string CloudSaveSystem::FromBytes(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Tells only whether the text was refused; a blank text, which changes nothing, counts as
// accepted.
bool CloudSaveSystem::MergeWith(const std::string& text) { return Merge(text) != MergeResult::Refused; }

// Nothing of the player's is touched until the text has passed the shape test, has been parsed
// into a PlayerData and a DataManager is there to take it. Only then is the local save copied, the
// record swapped and the result written.
CloudSaveSystem::MergeResult CloudSaveSystem::Merge(const std::string& text) {
    if (HasNoContent(text)) {
        eng::Log::Info("Loaded save string doesn't have any content");
        return MergeResult::Merged;
    }
    saveString = text;
    std::string why;
    if (!LooksLikeSaveRecord(text, &why)) {
        eng::Log::Warning("The cloud copy is not a save record (" + why + "); the local save is kept");
        return MergeResult::Refused;
    }
    // Parsing can still fail after the shape test, which looks only at the kinds of the top-level
    // values.
    std::optional<PlayerData> read = PlayerData::FromJson(text);
    if (!read) return MergeResult::Refused;
    DataManager* data = DataManager::Instance();
    if (!data) return MergeResult::Refused;
    PlayerData& record = *read;
    // Only the story reset applies to a cloud copy; the local file's rank-point steps do not.
    const bool migrated = record.StoryVersionCode <= 3;
    // A record with version code 2 loses its story, quest, stage and tutorial progress and becomes
    // version 4; one already at 4 is taken unchanged. Moving it to 4 keeps the reset from
    // happening again on a later load.
    if (migrated) {
        record.StoryProgression = 0;
        record.StoryVersionCode = 4;
        record.QuestProgressList.clear();
        record.StageProgressList.clear();
        record.TutorialIdList.clear();
    }
    // The local save is about to be replaced by another device's: keep it findable.
    const std::filesystem::path kept = data->KeepSaveCopy(kLocalCopySuffix);
    if (!kept.empty()) eng::Log::Info("The local save was kept as " + kept.filename().string());
    // The old record is set aside because Save takes no record of its own: the new one must
    // already be active when it runs. If the write fails, the old one is moved back and memory
    // still matches what the player had.
    PlayerData previous = std::move(data->ActivePlayerData);
    data->ActivePlayerData = std::move(record);
    if (!data->Save()) {
        data->ActivePlayerData = std::move(previous);
        return MergeResult::NotWritten;
    }
    // Set only after the write has succeeded, so a failed merge does not send the player to Home.
    if (migrated) _loadFromHomeScreen = true;
    return MergeResult::Merged;
}

void CloudSaveSystem::showUI() {
    // The local service has no selection screen to show.
    if (!Authenticated()) {
        eng::Log::Error("Save Game client is null...");
        return;
    }
    eng::Log::Warning("The saved-game selection screen is not available on this platform.");
}

// Methods are registered under these names; Authenticate is not among them and is called from
// code.
void CloudSaveSystem::Reflect(eng::TypeBuilder<CloudSaveSystem>& b) {
    b.Method("SignOut", &CloudSaveSystem::SignOut)
        .Method("SaveToCloud", &CloudSaveSystem::SaveToCloud)
        .Method("LoadFromCloud", &CloudSaveSystem::LoadFromCloud)
        .Method("CheckSaveDataExist", &CloudSaveSystem::CheckSaveDataExist)
        .Method("showUI", &CloudSaveSystem::showUI);
}

ENG_REGISTER(CloudSaveSystem, eng::Behaviour)

}  // namespace game
