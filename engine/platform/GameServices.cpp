/*
 * Provides sign-in, saved games and event counters out of local settings and files. The saved-game
 * calls do their file work at once and pass the finished result to the answer queue through Later,
 * while the event counters answer directly. A game is a .save file with a .meta file beside it,
 * and conflicting copies carry "~" after the name. OpenSavedGame folds those copies into the main
 * one and returns a game marked open, which reading, committing and deleting require. Sign-in
 * state is a process-wide override on top of the settings.
 */
#include "engine/platform/GameServices.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformAnswerQueue.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/JsonNumber.h"

namespace eng {
namespace {

// Empty means the setting decides. A stored false is still an override and beats a setting of
// true.
std::optional<bool>& SignedInOverride() {
    static std::optional<bool> value;
    return value;
}

std::optional<bool>& SignInOutcome() {
    static std::optional<bool> value;
    return value;
}

// The answer runs after the calling method has returned, so it must own what it captures instead
// of referring to the caller's arguments.
void Later(std::function<void()> answer) {
    Runtime::Current().System<PlatformAnswerQueue>().Deliver(std::move(answer));
}

struct Copy {
    std::filesystem::path save;
    std::filesystem::path meta;
    double playTime = 0.0;
    std::string description;
};

Copy ReadCopy(const std::filesystem::path& save) {
    Copy c;
    c.save = save;
    c.meta = save;
    // Only the last extension changes, so a game named "a.b" keeps its dot: "a.b.save" pairs with
    // "a.b.meta".
    c.meta.replace_extension(".meta");
    if (std::optional<std::string> text = Files::ReadText(c.meta)) {
        // Parsing without exceptions gives a discarded value for broken text. The copy then keeps
        // play time 0 and an empty description, and still takes part in the choice in
        // OpenSavedGame.
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (!j.is_discarded() && j.is_object()) {
            if (j.contains("playTime") && j["playTime"].is_number()) c.playTime = j["playTime"].get<double>();
            if (j.contains("description") && j["description"].is_string())
                c.description = j["description"].get<std::string>();
        }
    }
    return c;
}

// Every stored copy of a game: the main one first, then the conflicting ones.
std::vector<Copy> Copies(const std::string& name) {
    std::vector<Copy> copies;
    const std::filesystem::path folder = GameServices::SavedGamesFolder();
    const std::filesystem::path main = folder / (name + ".save");
    if (Files::Exists(main)) copies.push_back(ReadCopy(main));
    std::error_code ec;
    std::vector<std::filesystem::path> others;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string file = e.path().filename().string();
        // Valid game names cannot contain "~", so the prefix cannot catch another game:
        // "slot~1.save" belongs to "slot", and "slot2.save" does not match.
        if (e.path().extension() == ".save" && file.rfind(name + "~", 0) == 0) others.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes the winner of a tie the same on each run.
    std::sort(others.begin(), others.end());
    for (const auto& o : others) copies.push_back(ReadCopy(o));
    return copies;
}

bool WriteMeta(const std::filesystem::path& meta, double playTime, const std::string& description) {
    nlohmann::json j = {{"playTime", playTime}, {"description", description}};
    // Text that is not valid UTF-8 would make dump throw; this handler writes replacement
    // characters instead.
    return Files::WriteText(meta, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The stored counters; a file that is not a JSON object is kept aside so no count is
// silently thrown away, and counting starts again from nothing.
nlohmann::json ReadCounters(const std::filesystem::path& file) {
    std::optional<std::string> text = Files::ReadText(file);
    if (!text) return nlohmann::json::object();
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_discarded() && j.is_object()) return j;
    std::filesystem::path aside = file;
    aside += ".bad";
    // Looks for a free name so that an earlier kept file is not overwritten: ".bad", then
    // ".bad.1", then ".bad.2".
    for (int n = 1; Files::Exists(aside); ++n) {
        aside = file;
        aside += ".bad." + std::to_string(n);
    }
    Files::Move(file, aside);
    Log::Warning("Game service event counters were unreadable; kept as " + aside.filename().string());
    return nlohmann::json::object();
}

}  // namespace

bool GameServices::IsSignedIn() {
    if (SignedInOverride()) return *SignedInOverride();
    return Settings::ConfigBool(kSignedInKey, false);
}

void GameServices::SetSignedIn(bool signedIn) { SignedInOverride() = signedIn; }

std::string GameServices::UserName() {
    if (!IsSignedIn()) return "";
    return Settings::ConfigString(kUserNameKey, "Player");
}

void GameServices::SetSignInSucceeds(bool succeeds) { SignInOutcome() = succeeds; }

void GameServices::Authenticate(std::function<void(bool)> done) {
    // The outcome is fixed when the call is made; changing it before the answer arrives affects
    // only later calls.
    const bool ok = SignInOutcome() ? *SignInOutcome() : !Settings::ConfigBool(kSignInFailsKey, false);
    Later([ok, done = std::move(done)] {
        // Set before the callback, so IsSignedIn() is already true inside it. A failed attempt
        // leaves an existing sign-in as it was.
        if (ok) SetSignedIn(true);
        if (done) done(ok);
    });
}

void GameServices::SignOut() { SetSignedIn(false); }

bool GameServices::IsValidSavedGameName(std::string_view name) {
    // The name becomes part of a file name. Refusing a leading dot rules out "..", and the
    // character set below leaves out slashes and the "~" that marks conflicting copies.
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::filesystem::path GameServices::SavedGamesFolder() {
    return Application::persistentDataPath() / kSavedGamesFolder;
}

void GameServices::OpenSavedGame(std::string_view name, std::function<void(Status, SavedGame)> done) {
    SavedGame game;
    game.name = std::string(name);
    Status status = Status::Success;
    if (!IsSignedIn()) {
        status = Status::NotSignedIn;
    } else if (!IsValidSavedGameName(name)) {
        status = Status::BadName;
    } else {
        std::vector<Copy> copies = Copies(game.name);
        // A game with no copies still opens successfully, with nothing stored yet; its file first
        // appears on a commit.
        if (!copies.empty()) {
            // Longest play time wins; on a tie the main copy, then the earliest conflict.
            size_t best = 0;
            // With play times of 10 for the main copy and 25 for each of two conflicts, best moves
            // to 1 and stays there, because an equal time does not replace it.
            for (size_t i = 1; i < copies.size(); ++i)
                if (copies[i].playTime > copies[best].playTime) best = i;
            const std::filesystem::path main = SavedGamesFolder() / (game.name + ".save");
            std::filesystem::path mainMeta = main;
            mainMeta.replace_extension(".meta");
            // The winner is written over the main copy before anything is deleted. If that fails,
            // the conflicting copies stay, and the next open can choose again.
            if (copies[best].save != main) {
                std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(copies[best].save);
                if (!bytes || !Files::WriteBytes(main, *bytes) ||
                    !WriteMeta(mainMeta, copies[best].playTime, copies[best].description))
                    status = Status::IoError;
            }
            if (status == Status::Success) {
                for (const Copy& c : copies) {
                    if (c.save == main) continue;
                    Files::Delete(c.save);
                    Files::Delete(c.meta);
                }
                game.playTime = copies[best].playTime;
                game.description = copies[best].description;
            }
        }
        game.isOpen = status == Status::Success;
    }
    Later([status, game, done = std::move(done)] {
        if (done) done(status, game);
    });
}

void GameServices::ReadSavedGame(const SavedGame& game, std::function<void(Status, std::vector<uint8_t>)> done) {
    Status status = Status::Success;
    std::vector<uint8_t> bytes;
    if (!IsSignedIn()) {
        status = Status::NotSignedIn;
    } else if (!game.isOpen || !IsValidSavedGameName(game.name)) {
        status = Status::BadName;
    } else {
        const std::filesystem::path main = SavedGamesFolder() / (game.name + ".save");
        // No file is not an error: a game that was opened but never committed reads as Success
        // with no bytes.
        if (Files::Exists(main)) {
            std::optional<std::vector<uint8_t>> read = Files::ReadBytes(main);
            if (read) bytes = std::move(*read);
            else status = Status::IoError;
        }
    }
    // The lambda is mutable so that it can move the bytes on to the callback instead of copying
    // them.
    Later([status, bytes = std::move(bytes), done = std::move(done)]() mutable {
        if (done) done(status, std::move(bytes));
    });
}

void GameServices::CommitSavedGame(const SavedGame& game, const MetadataUpdate& update, std::vector<uint8_t> bytes,
                                   std::function<void(Status, SavedGame)> done) {
    Status status = Status::Success;
    SavedGame result = game;
    if (!IsSignedIn()) {
        status = Status::NotSignedIn;
    } else if (!game.isOpen || !IsValidSavedGameName(game.name)) {
        status = Status::BadName;
    } else {
        const std::filesystem::path folder = SavedGamesFolder();
        const std::filesystem::path main = folder / (game.name + ".save");
        std::filesystem::path meta = main;
        meta.replace_extension(".meta");
        const Copy stored = Files::Exists(main) ? ReadCopy(main) : Copy{};
        // A field missing from the update keeps its stored value: with 120 stored and an update of
        // the description alone, the play time stays 120. Without a main copy the fallbacks are 0
        // and an empty text.
        result.playTime = update.playTime ? *update.playTime : stored.playTime;
        result.description = update.description ? *update.description : stored.description;
        // The folder comes first because WriteBytes puts its temporary file there. The chain stops
        // at the first failure, so metadata is not written for data that was not stored.
        if (!Files::CreateDirectories(folder) || !Files::WriteBytes(main, bytes) ||
            !WriteMeta(meta, result.playTime, result.description))
            status = Status::IoError;
    }
    Later([status, result, done = std::move(done)] {
        if (done) done(status, result);
    });
}

void GameServices::DeleteSavedGame(const SavedGame& game, std::function<void(Status)> done) {
    Status status = Status::Success;
    if (!IsSignedIn()) {
        status = Status::NotSignedIn;
    } else if (!game.isOpen || !IsValidSavedGameName(game.name)) {
        status = Status::BadName;
    } else {
        // Conflicting copies are deleted along with the main one, or the next open would bring the
        // game back from them.
        std::vector<Copy> copies = Copies(game.name);
        if (copies.empty()) status = Status::NotFound;
        for (const Copy& c : copies) {
            // One failure is remembered, but the loop goes on to remove the remaining copies.
            if (!Files::Delete(c.save)) status = Status::IoError;
            Files::Delete(c.meta);
        }
    }
    Later([status, done = std::move(done)] {
        if (done) done(status);
    });
}

namespace {

// A stored count held within 0 and the largest int: a larger one saturates; a negative one,
// a fraction or another type is no count, and counting starts again from 0 with a warning.
int StoredCount(const nlohmann::json& counters, const std::string& key) {
    auto it = counters.is_object() ? counters.find(key) : counters.end();
    if (it == counters.end()) return 0;
    constexpr long long kMax = std::numeric_limits<int>::max();
    // An unsigned number that does not fit a long long is too large, not malformed. It has to be
    // caught before the check below, which would count it as 0.
    if (it->is_number_unsigned() && !WholeNumber<long long>(*it)) return static_cast<int>(kMax);
    const std::optional<long long> v = WholeNumber<long long>(*it);
    if (!v || *v < 0) {
        Log::Warning("Game service event counter '" + key + "' holds " + (it->is_number() ? it->dump() : it->type_name()) +
                     ", not a count; it counts from 0");
        return 0;
    }
    return static_cast<int>(*v > kMax ? kMax : *v);
}

}  // namespace

bool GameServices::IncrementEvent(std::string_view eventId, int steps) {
    if (!IsSignedIn() || eventId.empty() || steps < 1) return false;
    const std::filesystem::path file = EventsFilePath();
    nlohmann::json counters = ReadCounters(file);
    const std::string key(eventId);
    long long count = StoredCount(counters, key);
    count += steps;  // both within int range: no overflow in 64 bits
    // A stored 2147483640 plus 10 steps is held at 2147483647.
    if (count > std::numeric_limits<int>::max()) count = std::numeric_limits<int>::max();
    // The whole object is written back, so the counts of other events are kept.
    counters[key] = count;
    if (!Files::WriteText(file, counters.dump(2, ' ', false, nlohmann::json::error_handler_t::replace))) {
        Log::Warning("Game service event counters could not be written");
        return false;
    }
    return true;
}

// Needs no sign-in, unlike IncrementEvent. An unreadable file counts as 0 and is left where it is;
// only an increment sets it aside.
int GameServices::EventCount(std::string_view eventId) {
    std::optional<std::string> text = Files::ReadText(EventsFilePath());
    if (!text) return 0;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return 0;
    return StoredCount(j, std::string(eventId));
}

std::filesystem::path GameServices::EventsFilePath() { return Application::persistentDataPath() / kEventsFileName; }

// Hands both decisions back to the settings; saved games and counters on disk are not touched.
void GameServices::Reset() {
    SignedInOverride().reset();
    SignInOutcome().reset();
}

}  // namespace eng
