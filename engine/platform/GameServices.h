#pragma once
#include <filesystem>
#include <string_view>

namespace eng {

// The platform's game services as far as the game uses them so far: whether the local
// player is signed in, and event counters raised by id. Headless there is no service to
// talk to: the signed-in state starts from the setting "GameServicesSignedIn" (off when
// missing) and increments are counted in a JSON file in the data folder, an object of
// {"event id": count}. Main thread only.
class GameServices {
public:
    static bool IsSignedIn();
    // Overrides the setting for the rest of the run (a sign-in or sign-out).
    static void SetSignedIn(bool signedIn);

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
    static constexpr const char* kEventsFileName = "game-service-events.json";
};

}  // namespace eng
