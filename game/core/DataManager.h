#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/PlayerData.h"
#include "game/core/User.h"

namespace game {

// Owns the one live save record for the whole run: loads (and migrates) or creates it when
// made, counts play time, writes the encrypted save file when disabled and whenever the
// application loses focus or is paused, announces changes through OnDataUpdate, and holds
// the knight-rank configuration and maths.
//
// The save file's name and the four cipher texts are configuration values of the build
// (settings "config"), never code: they bind every save file written.
class DataManager : public PersistentSingleton<DataManager> {
public:
    PlayerData ActivePlayerData;
    // Developer setting: a new save gets the developer story, rank points, money and items.
    bool TestingMode = false;
    int TestingStory = 0;
    int TestingRankPoint = 0;
    eng::Event<PlayerData&> OnDataUpdate;
    // Taken from the setting kSaveFileNameKey when the manager is made.
    std::string SaveDataFileName;
    // The account of an earlier save format; none until CreateUser.
    std::optional<User> ActiveUser;
    // Mirror of ActivePlayerData.PlayTime, refreshed every frame.
    float PlayTime = 0.0f;
    eng::AnimationCurve ArmorExpGrowth;
    eng::AnimationCurve HPGrowth;
    eng::AnimationCurve StrGrowth;
    eng::AnimationCurve DefGrowth;
    // Fraction of the maximum rank points (0 to 1) to a tenth of the rank.
    eng::AnimationCurve KnightRankCurve;
    int MaxKnightRank = 0;
    // Rank points stay within 0 and this; must be above 0.
    int KnightPointMaxExp = 0;
    // Titles by rank stage; index 0 is never shown.
    std::vector<std::string> RankNameEachLevel;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;

    // Reached through Instance before its creation step ran (an earlier object of the same
    // scene asked): the save is loaded now, so nobody is handed an unloaded record.
    void PrepareBeforeAwake();

    void NotifyDataUpdate();
    // Writes ActivePlayerData to the save file (replaced atomically; hidden while closed).
    // False when nothing was written (the previous file is kept).
    bool Save();
    // Copies the current save file beside it (as an unreadable one is kept aside), so a
    // record about to be replaced from elsewhere can still be found. The copy's path, or
    // empty when there was no file or it could not be copied.
    std::filesystem::path KeepSaveCopy(std::string_view suffix);
    // Reads and migrates the save file into ActivePlayerData. A missing, undecryptable or
    // unparsable file is kept aside (a ".bad" copy) and a new save is started instead.
    void Load();
    // Clears the preference store, marks that a save exists, starts a fresh record (the
    // developer record in TestingMode) and saves it.
    void CreateNewSaveData();
    void ResetSaveData();
    // The earlier format's account file, written through the save file's cipher layers:
    // CreateUser clears the preference store, starts a new account and marks that a save
    // exists; SaveUser stamps the account's last play and writes it again.
    void CreateUser();
    void SaveUser();

    // Adds rank points within 0..KnightPointMaxExp, stores the plain rank, and reports a
    // rank rise to the quest manager. Callers notify.
    void AddKnightPoint(int point);
    int GetKnightRank() const;
    int CalculateRankFromPoint(int point) const;
    // 1 to 5: a stage per five ranks.
    int GetRankStage(int rankReference) const;
    // None when there are no titles.
    std::optional<std::string> GetRankName(int rankReference) const;
    // Counts a game-service event while the player is signed in.
    void SendGoogleEvent(const std::string& eventId);

    // Why the settings cannot save a game, or empty when they can; checked at start.
    static std::string SaveSettingsProblem();
    // Whether the last Save of this run failed (true also when the settings cannot save).
    static bool LastSaveFailed() { return _lastSaveFailed; }
    static void ResetLastSaveForTests() { _lastSaveFailed = false; }

    // The data folder joined with SaveDataFileName.
    std::filesystem::path SaveFilePath() const;

    // The save file's content for a record, and back: the JSON in two cipher layers with
    // Base64 between them. Nullopt when the cipher settings are unusable, or for content
    // that does not decrypt or parse (why tells which).
    static std::optional<std::vector<uint8_t>> EncodeSave(const PlayerData& data);
    static std::optional<PlayerData> DecodeSave(const std::vector<uint8_t>& bytes, std::string* why = nullptr);
    // Reads a save file without touching it (no hidden flag change, no migration).
    static std::optional<PlayerData> ReadSaveFile(const std::filesystem::path& path, std::string* why = nullptr);
    // The save file of the settings in the current data folder; empty when the setting is
    // not a plain file name.
    static std::filesystem::path ConfiguredSaveFilePath();
    // The data folder joined with kUserFileName.
    static std::filesystem::path UserFilePath();

    // Migrates a record read from an older save, in place.
    static void MigrateSaveData(PlayerData& data);

    static constexpr const char* kSaveFileNameKey = "SaveDataFileName";
    static constexpr const char* kInnerPasswordKey = "SaveInnerPassword";
    static constexpr const char* kOuterPasswordKey = "SaveOuterPassword";
    static constexpr const char* kSaltKey = "SaveSalt";
    static constexpr const char* kVectorKey = "SaveVector";
    static constexpr const char* kUniqueIdKey = "UniqueID";
    static constexpr const char* kUniqueIdValue = "unique";
    static constexpr const char* kUserFileName = "19030916";

    static void Reflect(eng::TypeBuilder<DataManager>& b);

private:
    // A duplicate destroys itself in its creation step; it must not load, save or count.
    bool IsLive() const;
    bool FileUsable() const;
    // Settings, preferences, and the save loaded or started: once, from whichever comes first.
    void LoadRecord();
    // Moves a save file that cannot be used out of the way, keeping it; the new name or
    // empty when it could not be moved.
    std::filesystem::path KeepAside(const std::filesystem::path& path, std::string_view suffix);
    // Replaces a ciphered file, hidden while closed; false (the old file kept) on failure.
    static bool WriteHiddenFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
    void WriteUserFile();
    int RankFor(int point) const;
    float PointFraction(int point) const;
    eng::Routine PlayTimeRoutine();

    std::string _uniqueId;
    eng::RoutineHandle _playTimeTracker;
    bool _awakeDone = false;
    bool _loaded = false;
    inline static bool _lastSaveFailed = false;
    mutable bool _warnedMaxExp = false;
};

}  // namespace game
