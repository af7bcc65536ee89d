#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The platform's game services as far as the game uses them: whether the local player is
// signed in, sign-in and sign-out, saved games and event counters. Headless there is no
// service to talk to: the signed-in state starts from the setting "GameServicesSignedIn"
// (off when missing), saved games are files in <data folder>/saved-games/ and increments
// are counted in a JSON file in the data folder, an object of {"event id": count}.
// Every answer of sign-in and saved games arrives on a later frame. Main thread only.
class GameServices {
public:
    static bool IsSignedIn();
    // Overrides the setting for the rest of the run (a sign-in or sign-out).
    static void SetSignedIn(bool signedIn);

    enum class Status { Success, NotSignedIn, BadName, NotFound, IoError };

    // An opened saved game. Its copies on disk are <name>.save (the bytes) and <name>.meta
    // (JSON {"playTime": seconds, "description": text}); conflicting copies are
    // <name>~<n>.save/.meta beside them.
    struct SavedGame {
        std::string name;
        double playTime = 0.0;
        std::string description;
        bool isOpen = false;
    };
    // Metadata to change on a commit; unset parts keep what is stored.
    struct MetadataUpdate {
        std::optional<double> playTime;
        std::optional<std::string> description;
    };

    // The signed-in player's display name (setting "GameServicesUserName", "Player" when
    // missing); empty while signed out.
    static std::string UserName();
    // The service's own name, shown in messages.
    static constexpr const char* kServiceName = "Game Services";

    // Signs in; the answer (success) comes on a later frame. Succeeds unless the setting
    // "GameServicesSignInFails" is on or a test said otherwise.
    static void Authenticate(std::function<void(bool)> done);
    static void SignOut();

    // Opens a saved game by name, resolving conflicting copies by keeping the one with the
    // longest play time (the others are deleted). A missing game opens empty. Names are
    // 1-64 letters, digits, '_', '-' or '.', not starting with '.'.
    static void OpenSavedGame(std::string_view name, std::function<void(Status, SavedGame)> done);
    // The bytes of an opened game (empty when nothing was ever written).
    static void ReadSavedGame(const SavedGame& game, std::function<void(Status, std::vector<uint8_t>)> done);
    // Replaces the bytes of an opened game and applies the metadata change.
    static void CommitSavedGame(const SavedGame& game, const MetadataUpdate& update, std::vector<uint8_t> bytes,
                                std::function<void(Status, SavedGame)> done);
    // Deletes every copy of an opened game.
    static void DeleteSavedGame(const SavedGame& game, std::function<void(Status)> done);

    static bool IsValidSavedGameName(std::string_view name);
    // <data folder>/saved-games
    static std::filesystem::path SavedGamesFolder();

    // Tests: the outcome of the next sign-ins.
    static void SetSignInSucceeds(bool succeeds);

    // Adds steps to the event's counter while signed in. False when not signed in, for an
    // empty id or a step count below 1, or when the counters cannot be written.
    static bool IncrementEvent(std::string_view eventId, int steps = 1);
    // The stored count of an event (0 when it was never raised).
    static int EventCount(std::string_view eventId);

    // <data folder>/game-service-events.json
    static std::filesystem::path EventsFilePath();

    // Back to the setting's signed-in state (tests).
    static void Reset();

    static constexpr const char* kSignedInKey = "GameServicesSignedIn";
    static constexpr const char* kUserNameKey = "GameServicesUserName";
    static constexpr const char* kSignInFailsKey = "GameServicesSignInFails";
    static constexpr const char* kSavedGamesFolder = "saved-games";
    static constexpr const char* kEventsFileName = "game-service-events.json";
};

}  // namespace eng
