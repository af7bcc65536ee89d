/*
 * Keeps the player's record in memory and carries it to and from an encrypted file, with the
 * preference kUniqueIdKey marking that a save is expected. LoadRecord runs once, from
 * PrepareBeforeAwake or Awake, and ends in Load or CreateNewSaveData. Save then encodes
 * ActivePlayerData and replaces the file through WriteHiddenFile, which the account file shares.
 * With unusable settings the game still runs, on a record held in memory. Rank is computed from
 * RankPoint through KnightRankCurve, and code that changes the record must call NotifyDataUpdate
 * itself for listeners to hear of it.
 */
#include "game/core/DataManager.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Cipher.h"
#include "engine/platform/Files.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "game/core/CollectibleItem.h"
#include "game/core/CustomMethod.h"
#include "game/story/ObjectiveIds.h"
#include "game/story/QuestManager.h"

namespace game {
namespace {

// The two layers share salt and vector and differ in the password.
struct SaveCipher {
    std::string inner;
    std::string outer;
    std::string salt;
    std::string vector;
};

// Read anew from the settings on each call, so nothing here caches the passwords. The passwords
// need only be non-empty, while salt and vector must each be exactly one cipher block long.
std::optional<SaveCipher> CipherFromSettings() {
    SaveCipher c{eng::Settings::ConfigString(DataManager::kInnerPasswordKey),
                 eng::Settings::ConfigString(DataManager::kOuterPasswordKey),
                 eng::Settings::ConfigString(DataManager::kSaltKey), eng::Settings::ConfigString(DataManager::kVectorKey)};
    if (c.inner.empty() || c.outer.empty() || c.salt.size() != eng::Cipher::kBlockSize ||
        c.vector.size() != eng::Cipher::kBlockSize) {
        return std::nullopt;
    }
    return c;
}

// The setting names a file inside the data folder, never a path out of it.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char ch : name) {
        if (ch == '/' || ch == '\\' || ch == '\0') return false;
    }
    return true;
}

// The JSON text in the two cipher layers with Base64 between them, as raw bytes.
std::optional<std::vector<uint8_t>> EncodeText(const std::string& json) {
    const std::optional<SaveCipher> c = CipherFromSettings();
    if (!c) return std::nullopt;
    // The inner result is Base64-encoded once more before the outer layer, and DecodeSave undoes
    // precisely these steps in reverse. Changing either side alone makes existing files
    // unreadable.
    const std::optional<std::string> inner = eng::Cipher::Encrypt(json, c->inner, c->salt, c->vector);
    if (!inner) return std::nullopt;
    const std::string between = eng::Base64::Encode(std::string_view(*inner));
    const std::optional<std::string> outer = eng::Cipher::Encrypt(between, c->outer, c->salt, c->vector);
    if (!outer) return std::nullopt;
    // Encrypt returns Base64 text. Its decoded bytes go to the file, which is why DecodeSave
    // encodes the file's bytes again before decrypting.
    return eng::Base64::Decode(*outer);
}

// A null why means the caller does not want the reason.
void SetWhy(std::string* why, std::string_view text) {
    if (why) *why = text;
}

// One inventory row; units is how many times the same item is added, not a field of the item.
struct DeveloperItem {
    int uniqueId;
    CollectibleType type;
    int level;
    int id;
    int units;
};

// The developer save's inventory, added in this order.
constexpr DeveloperItem kDeveloperInventory[] = {
    {20002, CollectibleType::Rune, 1, 1, 2},       {10006, CollectibleType::Consumable, 1, 0, 1},
    {10007, CollectibleType::Consumable, 1, 0, 1}, {20001, CollectibleType::Rune, 4, 1, 1},
    {20002, CollectibleType::Rune, 4, 1, 1},       {20002, CollectibleType::Rune, 5, 1, 1},
    {20004, CollectibleType::Rune, 5, 1, 5},       {20003, CollectibleType::Rune, 5, 1, 4},
    {20001, CollectibleType::Rune, 4, 0, 1},       {20001, CollectibleType::Rune, 4, 2, 1},
    {20005, CollectibleType::Rune, 5, 1, 1},       {20005, CollectibleType::Rune, 5, 0, 1},
    {20002, CollectibleType::Rune, 5, 0, 3},       {60001, CollectibleType::Others, 1, 0, 21},
    {60002, CollectibleType::Others, 1, 0, 12},    {50005, CollectibleType::KeyItem, 1, 0, 10},
    {30001, CollectibleType::Familiar, 1, 1, 9},   {30002, CollectibleType::Familiar, 1, 1, 12},
    {60005, CollectibleType::Others, 1, 0, 1},
};

constexpr int kDeveloperMoney = 110000;

}  // namespace

// --- Life cycle

void DataManager::Awake() {
    PersistentSingleton<DataManager>::Awake();
    // A duplicate must stop here, or it would read the save and start a second play-time count.
    if (!IsLive()) return;
    // PrepareBeforeAwake may have loaded the record already. Loading again would throw away
    // changes made to it since then.
    if (!_loaded) LoadRecord();
    NotifyDataUpdate();
    _playTimeTracker = StartRoutine(PlayTimeRoutine());
    // Set last, so an OnEnable that comes before this point starts no routine; two running at once
    // would count the time double.
    _awakeDone = true;
}

void DataManager::PrepareBeforeAwake() {
    if (!_loaded) LoadRecord();
}

void DataManager::LoadRecord() {
    // Set before the work and left set whatever the outcome, so the load is not attempted a second
    // time.
    _loaded = true;
    SaveDataFileName = eng::Settings::ConfigString(kSaveFileNameKey);
    if (!IsPlainFileName(SaveDataFileName)) {
        eng::Log::Error(std::string("The setting ") + kSaveFileNameKey +
                        " is missing or not a plain file name; the game will not be saved");
    }
    // Both settings are checked separately so that each problem gets its own log entry. Loading
    // continues regardless, since FileUsable guards the file steps below.
    if (!CipherFromSettings()) {
        eng::Log::Error("The save cipher settings are missing or malformed; the game will not be saved");
    }

    // A save cut off by a crash leaves its temporary file; the save itself is whole.
    if (FileUsable()) eng::Files::RemoveLeftoverTemporaries(SaveFilePath());

    // An empty value means no save is expected; any other value leads to Load. The content is not
    // compared with kUniqueIdValue.
    _uniqueId = eng::Prefs::GetString(kUniqueIdKey);
    if (_uniqueId.empty()) {
        // The preferences say there is no save. When they were lost (a truncated or
        // corrupt preference file, set aside) and a readable save is there, the save
        // stays in play and the preferences are rebuilt from defaults around it.
        const std::filesystem::path path = SaveFilePath();
        // ReadSaveFile serves as a trial here: it decodes the file without changing it. Load then
        // reads it again, this time migrating it and putting it in play.
        if (eng::Prefs::WasRebuilt() && FileUsable() && eng::Files::Exists(path) && ReadSaveFile(path)) {
            eng::Log::Warning("The preferences were unreadable, but the save file " + path.filename().string() +
                              " is readable; it is loaded and the preferences start from defaults");
            // Without this marker the next run would take the recovered save for an unexpected
            // file and move it aside.
            eng::Prefs::SetString(kUniqueIdKey, kUniqueIdValue);
            if (eng::Prefs::IsOpen()) eng::Prefs::Save();
            _uniqueId = kUniqueIdValue;
            Load();
            return;
        }
        // Any other file found (lost preferences, or a save that does not read) is kept
        // rather than overwritten.
        if (FileUsable() && eng::Files::Exists(path)) {
            // This has to come before CreateNewSaveData, whose Save writes to the same path.
            std::filesystem::path aside = KeepAside(path, ".old");
            if (!aside.empty()) {
                eng::Log::Warning("No save was expected, but a save file was found; it was kept as " +
                                  aside.filename().string());
            }
        }
        CreateNewSaveData();
    } else {
        Load();
    }
}

void DataManager::OnEnable() {
    // Enabled again after a disable, which stopped the play time.
    if (_awakeDone && IsLive() && !_playTimeTracker) _playTimeTracker = StartRoutine(PlayTimeRoutine());
}

void DataManager::OnDisable() {
    if (!IsLive()) return;
    // The slot indices are renumbered before Save so that the file holds the new numbering.
    ActivePlayerData.RenumateInventorySlotIndex();
    Save();
    // OnEnable starts the count again only if this handle then tests as empty.
    if (_playTimeTracker) StopRoutine(_playTimeTracker);
}

void DataManager::OnApplicationFocus(bool focus) {
    if (!focus && IsLive()) Save();
}

void DataManager::OnApplicationPause(bool pause) {
    if (pause && IsLive()) Save();
}

// Instance() names the one manager in charge, so this is false for any other object of the class.
bool DataManager::IsLive() const { return Instance() == this; }

// Never finishes by itself: it adds one frame's time, then waits for the next frame, until
// OnDisable stops it.
eng::Routine DataManager::PlayTimeRoutine() {
    for (;;) {
        // Real time, so a paused game still counts.
        ActivePlayerData.PlayTime += eng::Time::unscaledDeltaTime();
        PlayTime = ActivePlayerData.PlayTime;
        co_await eng::NextFrame{};
    }
}

void DataManager::NotifyDataUpdate() {
    if (OnDataUpdate.HasListeners()) OnDataUpdate.Raise(ActivePlayerData);
}

// --- The save file

std::filesystem::path DataManager::SaveFilePath() const {
    // An empty path tells callers there is no usable name. Joining a bad name would point at the
    // folder itself or outside it.
    if (!IsPlainFileName(SaveDataFileName)) return {};
    return eng::Application::persistentDataPath() / SaveDataFileName;
}

std::filesystem::path DataManager::ConfiguredSaveFilePath() {
    const std::string name = eng::Settings::ConfigString(kSaveFileNameKey);
    if (!IsPlainFileName(name)) return {};
    return eng::Application::persistentDataPath() / name;
}

bool DataManager::FileUsable() const { return IsPlainFileName(SaveDataFileName) && CipherFromSettings().has_value(); }

std::optional<std::vector<uint8_t>> DataManager::EncodeSave(const PlayerData& data) { return EncodeText(data.ToJson()); }

// Undoes EncodeText step by step and stops at the first step that fails, so why names the layer at
// fault. It changes no member, which lets LoadRecord use it to test a file.
std::optional<PlayerData> DataManager::DecodeSave(const std::vector<uint8_t>& bytes, std::string* why) {
    const std::optional<SaveCipher> c = CipherFromSettings();
    if (!c) {
        SetWhy(why, "the cipher settings are unusable");
        return std::nullopt;
    }
    if (bytes.empty()) {
        SetWhy(why, "the file is empty");
        return std::nullopt;
    }
    // The file holds raw bytes but Decrypt takes Base64 text, so the bytes are encoded first.
    const std::optional<std::string> between =
        eng::Cipher::Decrypt(eng::Base64::Encode(bytes), c->outer, c->salt, c->vector);
    if (!between) {
        SetWhy(why, "the outer layer does not decrypt");
        return std::nullopt;
    }
    const std::optional<std::vector<uint8_t>> innerBytes = eng::Base64::Decode(*between);
    if (!innerBytes) {
        SetWhy(why, "the inner layer is not Base64");
        return std::nullopt;
    }
    const std::string inner(innerBytes->begin(), innerBytes->end());
    const std::optional<std::string> json = eng::Cipher::Decrypt(inner, c->inner, c->salt, c->vector);
    if (!json) {
        SetWhy(why, "the inner layer does not decrypt");
        return std::nullopt;
    }
    std::optional<PlayerData> data = PlayerData::FromJson(*json);
    if (!data) SetWhy(why, "it does not hold a save record");
    return data;
}

std::optional<PlayerData> DataManager::ReadSaveFile(const std::filesystem::path& path, std::string* why) {
    if (path.empty()) {
        SetWhy(why, "there is no save file name");
        return std::nullopt;
    }
    const std::optional<std::vector<uint8_t>> bytes = eng::Files::ReadBytes(path);
    if (!bytes) {
        // A failed read gives no cause, so existence is checked afterwards to tell an unreadable
        // file from a missing one.
        SetWhy(why, eng::Files::Exists(path) ? "it cannot be read" : "it is missing");
        return std::nullopt;
    }
    return DecodeSave(*bytes, why);
}

// Encoding is finished before the file is touched, so an encryption failure leaves the previous
// save as it was. Each way out sets _lastSaveFailed, and a later success clears it.
bool DataManager::Save() {
    if (!FileUsable()) {
        _lastSaveFailed = true;  // reported when the manager was made
        return false;
    }
    const std::optional<std::vector<uint8_t>> bytes = EncodeSave(ActivePlayerData);
    if (!bytes) {
        eng::Log::Error("The save record could not be encrypted; the save file was not written");
        _lastSaveFailed = true;
        return false;
    }
    const std::filesystem::path path = SaveFilePath();
    // Looked up before the write, because the warning below must say whether an earlier save
    // exists.
    const bool hadOne = eng::Files::Exists(path);
    _lastSaveFailed = !WriteHiddenFile(path, *bytes);
    if (_lastSaveFailed) {
        eng::Log::Warning(hadOne ? "The save file could not be written; the previous save is kept"
                                 : "The save file could not be written; there is no earlier save");
        return false;
    }
    return true;
}

// Leaves the save in place and writes a second file, unlike KeepAside, which renames it. With a
// suffix of ".x" the copies are named save.x, save.x.1, save.x.2 and so on, so an earlier copy is
// not overwritten.
std::filesystem::path DataManager::KeepSaveCopy(std::string_view suffix) {
    if (!FileUsable()) return {};
    const std::filesystem::path path = SaveFilePath();
    if (!eng::Files::Exists(path)) return {};
    const std::optional<std::vector<uint8_t>> bytes = eng::Files::ReadBytes(path);
    std::filesystem::path copy = path;
    copy += std::string(suffix);
    for (int n = 1; eng::Files::Exists(copy); ++n) {
        copy = path;
        copy += std::string(suffix) + "." + std::to_string(n);
    }
    // A failed read is tested here rather than at once, so that reading and writing failures share
    // one warning that names the intended copy.
    if (!bytes || !eng::Files::WriteBytes(copy, *bytes)) {
        eng::Log::Warning("The save file " + path.filename().string() + " could not be copied to " +
                          copy.filename().string());
        return {};
    }
    return copy;
}

// Makes the same checks as FileUsable, but on the setting instead of SaveDataFileName, so it works
// before a manager exists. The name is checked first, so when both are wrong only the name is
// reported.
std::string DataManager::SaveSettingsProblem() {
    if (!IsPlainFileName(eng::Settings::ConfigString(kSaveFileNameKey))) {
        return std::string("the setting ") + kSaveFileNameKey + " is missing or not a plain file name";
    }
    if (!CipherFromSettings()) {
        return std::string("the save cipher settings (") + kInnerPasswordKey + ", " + kOuterPasswordKey + ", " +
               kSaltKey + " and " + kVectorKey + " of 16 characters) are missing or malformed";
    }
    return {};
}

bool DataManager::WriteHiddenFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // Remembered because the hidden flag is cleared for the write and must be put back on the old
    // file if the write fails. With no old file there is nothing to restore.
    const bool existed = eng::Files::Exists(path);
    if (existed) eng::Files::SetHidden(path, false);
    // Written to a temporary file and renamed over the old one: a crash never leaves half a file.
    if (!eng::Files::WriteBytes(path, bytes)) {
        if (existed) eng::Files::SetHidden(path, true);
        return false;
    }
    eng::Files::SetHidden(path, true);
    return true;
}

// ActivePlayerData is replaced on every path: by defaults when the settings are unusable, by a new
// save when reading fails, or by the migrated record.
void DataManager::Load() {
    if (!FileUsable()) {
        ActivePlayerData = PlayerData();  // reported when the manager was made
        return;
    }
    const std::filesystem::path path = SaveFilePath();
    // Made visible before reading and hidden again only after success; a file that fails to read
    // is moved aside while visible.
    eng::Files::SetHidden(path, false);
    std::string why;
    std::optional<PlayerData> data = ReadSaveFile(path, &why);
    if (!data) {
        std::string kept;
        // A missing file leaves kept empty, so the warning then gives just the reason.
        if (eng::Files::Exists(path)) {
            const std::filesystem::path aside = KeepAside(path, ".bad");
            kept = aside.empty() ? "; it could not be kept aside" : "; it was kept as " + aside.filename().string();
        }
        eng::Log::Warning("The save file could not be loaded (" + why + ")" + kept + ". A new save was started.");
        // Must follow KeepAside: CreateNewSaveData saves to the same path and would overwrite the
        // unreadable file.
        CreateNewSaveData();
        return;
    }
    eng::Files::SetHidden(path, true);
    // Migrated while still a local value, so the live record never holds an old version.
    MigrateSaveData(*data);
    // Not written back now: the next save writes the migrated record.
    ActivePlayerData = std::move(*data);
}

// Frees the path by renaming the file. For a file named save and the suffix ".bad", it tries
// save.bad, then save.bad.1, then save.bad.2, until a name is free.
std::filesystem::path DataManager::KeepAside(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path aside = path;
    aside += std::string(suffix);
    for (int n = 1; eng::Files::Exists(aside); ++n) {
        aside = path;
        aside += std::string(suffix) + "." + std::to_string(n);
    }
    if (!eng::Files::Move(path, aside)) {
        eng::Log::Warning("The save file " + path.filename().string() + " could not be moved aside");
        // Empty means the file is still at its old path, where the next save will replace it.
        return {};
    }
    eng::Files::SetHidden(aside, false);  // a kept copy is meant to be found
    return aside;
}

// The steps run in order, each raising the version for the next. A version 1 record with 9000
// points is cut to 2848, passes the 7900 limit unchanged, then loses its story, quest, stage and
// tutorial progress and ends at version 4. From version 2, 9000 points become 7900. Version 4 and
// later are left alone.
void DataManager::MigrateSaveData(PlayerData& data) {
    if (data.StoryVersionCode == 1) {
        data.RankPoint = eng::Mathf::Min(data.RankPoint, 2848);
        data.StoryVersionCode = 2;
    }
    if (data.StoryVersionCode == 2) {
        data.RankPoint = eng::Mathf::Min(data.RankPoint, 7900);
        data.StoryVersionCode = 3;
    }
    // Versions below 1 also land here, without either points limit. Money, items and rank points
    // survive this step.
    if (data.StoryVersionCode <= 3) {
        data.StoryProgression = 0;
        data.StoryVersionCode = 4;
        data.QuestProgressList.clear();
        data.StageProgressList.clear();
        data.TutorialIdList.clear();
    }
}

void DataManager::CreateNewSaveData() {
    // Clears every preference, not just the marker, so the marker has to be written after it.
    eng::Prefs::DeleteAll();
    eng::Prefs::SetString(kUniqueIdKey, kUniqueIdValue);
    // At once: a save whose preference is lost would be replaced by a new one next run.
    if (eng::Prefs::IsOpen()) eng::Prefs::Save();

    // Starts from defaults, so nothing of the previous record carries over, even when the save at
    // the end fails.
    ActivePlayerData = PlayerData();
    if (TestingMode) {
        ActivePlayerData.StoryProgression = TestingStory;
        ActivePlayerData.RankPoint = TestingRankPoint;
        ActivePlayerData.Money = kDeveloperMoney;
        for (const DeveloperItem& row : kDeveloperInventory) {
            const CollectibleItem item{row.uniqueId, row.type, row.level, row.id};
            // Added one unit per call; the row with 5 units makes five calls.
            for (int i = 0; i < row.units; ++i) ActivePlayerData.AddItemToInventory(item, row.type);
        }
    }
    Save();
}

// Replaces both the record in memory and the save file without raising OnDataUpdate.
void DataManager::ResetSaveData() {
    eng::Prefs::DeleteAll();
    CreateNewSaveData();
}

// --- The earlier format's account file

std::filesystem::path DataManager::UserFilePath() { return eng::Application::persistentDataPath() / kUserFileName; }

// Sets the same marker as a new game save, so the next run goes to Load. ActivePlayerData is not
// touched here.
void DataManager::CreateUser() {
    eng::Prefs::DeleteAll();
    ActiveUser = User{};
    ActiveUser->CreateNewUser();
    eng::Prefs::SetString(kUniqueIdKey, kUniqueIdValue);
    if (eng::Prefs::IsOpen()) eng::Prefs::Save();
    WriteUserFile();
}

void DataManager::SaveUser() {
    if (!ActiveUser) {
        eng::Log::Warning("DataManager: there is no account to save");
        return;
    }
    ActiveUser->LastPlayed = User::Now();
    WriteUserFile();
}

// ActiveUser must hold an account, as it is read without a check: CreateUser fills it first and
// SaveUser returns early when it is empty.
void DataManager::WriteUserFile() {
    const std::optional<std::vector<uint8_t>> bytes = EncodeText(ActiveUser->ToJson());
    if (!bytes) {
        eng::Log::Error("The account record could not be encrypted; the account file was not written");
        return;
    }
    if (!WriteHiddenFile(UserFilePath(), *bytes)) {
        eng::Log::Warning("The account file could not be written; the previous one is kept");
    }
}

// --- Knight rank

float DataManager::PointFraction(int point) const {
    // Prevents a division by zero. The casts below keep the fraction: 250 of 1000 gives 0.25,
    // where integers would give 0.
    if (KnightPointMaxExp <= 0) return 0.0f;
    return static_cast<float>(point) / static_cast<float>(KnightPointMaxExp);
}

// Rounds the curve's value times ten up to a rank r, then finds the points at which the curve
// reaches r and moves on to r + 1 once they are met. On a straight 0 to 1 curve with a maximum of
// 1000 and a top rank of 10, 499 points give 5, since the threshold of 500 is still 1 away, while
// 500 points give 6.
int DataManager::RankFor(int point) const {
    int maxExp = KnightPointMaxExp;
    if (maxExp <= 0) {
        // Without a maximum there is no fraction of it: answer as for no points.
        if (!_warnedMaxExp) {
            eng::Log::Warning("DataManager: KnightPointMaxExp must be above 0");
            _warnedMaxExp = true;
        }
        maxExp = 0;
        point = 0;
    }
    const int r = eng::Mathf::CeilToInt(KnightRankCurve.Evaluate(PointFraction(point)) * 10.0f);
    // The curve is searched backwards: t is the fraction of the maximum at which rank r is
    // complete, and t times maxExp turns it into points. The half-point margin absorbs rounding in
    // the search.
    const float t = CustomMethod::GetCurveTimeForValue(KnightRankCurve, static_cast<float>(r) / 10.0f, 100);
    // The points have reached the threshold of r, so the next rank holds.
    if (t * static_cast<float>(maxExp) - static_cast<float>(point) < 0.5f && r < MaxKnightRank) return r + 1;
    if (r >= MaxKnightRank) return MaxKnightRank;
    return r;
}

int DataManager::GetKnightRank() const { return RankFor(ActivePlayerData.RankPoint); }

int DataManager::CalculateRankFromPoint(int point) const { return RankFor(point); }

// A negative point takes points away, down to 0. A fall in rank is stored but not reported.
void DataManager::AddKnightPoint(int point) {
    const int before = GetKnightRank();
    const long long upper = KnightPointMaxExp > 0 ? KnightPointMaxExp : 0;
    // Summed in a wider type, so a very large point is capped at the maximum instead of
    // overflowing int.
    long long sum = static_cast<long long>(ActivePlayerData.RankPoint) + point;
    if (sum < 0) sum = 0;
    if (sum > upper) sum = upper;
    ActivePlayerData.RankPoint = static_cast<int>(sum);
    // The plain rank: not raised at a threshold and not capped.
    ActivePlayerData.KnightRank =
        eng::Mathf::CeilToInt(KnightRankCurve.Evaluate(PointFraction(ActivePlayerData.RankPoint)) * 10.0f);
    // Compares the ranks from RankFor, not the stored KnightRank. In the example of RankFor, going
    // from 490 to 500 points raises this rank from 5 to 6 and is reported, while KnightRank is
    // stored as 5.
    const int after = GetKnightRank();
    if (before < after) {
        if (QuestManager* quests = QuestManager::Instance())
            quests->UpdateAchievement(ObjectiveIds::KnightRank, after, after, false);
    }
}

// Ranks below 5 give stage 1, 5 to 9 give 2, 10 to 14 give 3, 15 to 19 give 4, and 20 or more give
// 5.
int DataManager::GetRankStage(int rankReference) const {
    const float x = static_cast<float>(rankReference) / 5.0f;
    if (x >= 4.0f) return 5;
    if (x >= 3.0f) return 4;
    if (x >= 2.0f) return 3;
    if (x >= 1.0f) return 2;
    return 1;
}

std::optional<std::string> DataManager::GetRankName(int rankReference) const {
    const size_t i = static_cast<size_t>(GetRankStage(rankReference));
    // A list too short for the stage falls through to its last title: with three entries, stage 4
    // shows the one at index 2.
    if (i < RankNameEachLevel.size()) return RankNameEachLevel[i];
    if (RankNameEachLevel.empty()) return std::nullopt;
    return RankNameEachLevel.back();
}

void DataManager::SendGoogleEvent(const std::string& eventId) {
    // While signed out the event is dropped, not queued for later.
    if (!eng::GameServices::IsSignedIn()) return;
    eng::GameServices::IncrementEvent(eventId, 1);
}

// Exposes the developer settings, curves, rank configuration and some methods by name. The live
// record, save file name and account are not listed, as they are filled at run time.
void DataManager::Reflect(eng::TypeBuilder<DataManager>& b) {
    b.Field("TestingMode", &DataManager::TestingMode)
        .Field("TestingStory", &DataManager::TestingStory)
        .Field("TestingRankPoint", &DataManager::TestingRankPoint)
        .Field("ArmorExpGrowth", &DataManager::ArmorExpGrowth)
        .Field("HPGrowth", &DataManager::HPGrowth)
        .Field("StrGrowth", &DataManager::StrGrowth)
        .Field("DefGrowth", &DataManager::DefGrowth)
        .Field("KnightRankCurve", &DataManager::KnightRankCurve)
        .Field("MaxKnightRank", &DataManager::MaxKnightRank)
        .Field("KnightPointMaxExp", &DataManager::KnightPointMaxExp)
        .Field("RankNameEachLevel", &DataManager::RankNameEachLevel)
        .Method("Save", &DataManager::Save)
        .Method("ResetSaveData", &DataManager::ResetSaveData)
        .Method("CreateUser", &DataManager::CreateUser)
        .Method("SaveUser", &DataManager::SaveUser)
        .Method("NotifyDataUpdate", &DataManager::NotifyDataUpdate)
        .Method("AddKnightPoint", &DataManager::AddKnightPoint)
        .Method("SendGoogleEvent", &DataManager::SendGoogleEvent);
}

ENG_REGISTER(DataManager, eng::Behaviour)

}  // namespace game
