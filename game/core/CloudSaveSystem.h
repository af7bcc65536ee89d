#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/GameServices.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/Singleton.h"

namespace game {

// The player's progress in the platform's cloud saved games: one saved game holding the
// plain JSON of the active record. Signs in by itself on the first launch and on every
// launch after a successful sign-in. Every answer of the service arrives on a later frame;
// results are told to the player in information windows.
class CloudSaveSystem : public Singleton<CloudSaveSystem> {
public:
    inline static std::string m_saveName = "SaveData";

    eng::Event<> OnAuthenticateSuccess;
    eng::Event<> OnSignedOut;

    // The last JSON text written or merged.
    std::string saveString = "A";

    void Awake() override;

    bool Authenticated() const;
    std::string UserName() const;
    // A repeated call while signed in or signing in is ignored, and its callback never runs.
    void Authenticate(std::function<void(bool)> callback = {});
    void SignOut();
    void SaveToCloud();
    // Callers test the sign-in first.
    void LoadFromCloud(bool reloadScene);
    void CheckSaveDataExist();
    void showUI();

    std::vector<uint8_t> ToBytes();
    static std::string FromBytes(const std::vector<uint8_t>& bytes);
    // Installs a cloud copy as the active record and saves it locally (the local save file
    // is copied aside first). False when the text is not a save record or the local write
    // failed; the active record is then untouched. Text without content changes nothing.
    bool MergeWith(const std::string& text);

    bool CheckingData() const { return _checkingData; }
    bool DataExist() const { return _dataExist; }
    bool authenticating() const { return mAuthenticating; }
    bool loadFromHomeScreen() const { return _loadFromHomeScreen; }

    static constexpr const char* kFirstTimeKey = "First Time";
    static constexpr const char* kLoggedInKey = "Logged In";
    // Beside the save file: the local save as it was before a cloud copy replaced it.
    static constexpr const char* kLocalCopySuffix = ".before-cloud";

    static void Reflect(eng::TypeBuilder<CloudSaveSystem>& b);

private:
    // What an open was started for; taken when it starts, so a later operation cannot
    // redirect its answer.
    enum class Purpose { Save, Load, Check };
    enum class MergeResult { Merged, Refused, NotWritten };

    void Open(Purpose purpose, bool reloadScene);
    void OnOpened(Purpose purpose, bool reloadScene, eng::GameServices::Status status,
                  const eng::GameServices::SavedGame& game);
    void OnLoadRead(bool reloadScene, eng::GameServices::Status status, const std::vector<uint8_t>& bytes);
    void OnCheckRead(eng::GameServices::Status status, const std::vector<uint8_t>& bytes);
    void OnCommitted(eng::GameServices::Status status, const eng::GameServices::SavedGame& game);
    void ShowLoadFailure(bool reloadScene);
    MergeResult Merge(const std::string& text);

    bool m_saving = false;
    bool _onlyCheckData = false;
    bool _checkingData = false;
    bool _dataExist = false;
    bool mAuthenticating = false;
    bool _reloadSceneAfterLoad = false;
    bool _loadFromHomeScreen = false;
};

}  // namespace game
