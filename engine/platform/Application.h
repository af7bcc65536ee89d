#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Where the game finds its content and keeps its data, and how it talks to the
// system around it (quitting, links, focus). Main thread only.
class Application {
public:
    struct Options {
        std::filesystem::path contentRoot = "content";  // --content
        std::filesystem::path dataDir;                  // --data-dir; empty: from the environment
    };

    // Resolves the folders, opens Prefs (<data>/prefs.json), loads Settings
    // (<content>/settings.json) and the stored language. False when something
    // failed (logged); the game can still run on defaults.
    static bool Init(const Options& options);
    // Closes Prefs (saving them). Call after the runtime has shut down, so that
    // what OnApplicationQuit stored is written.
    static void Shutdown();

    // The data folder: dataDir when given, else $XDG_DATA_HOME/knight (when set to an
    // absolute path), else <home>/.local/share/knight. Pure, for tests.
    static std::filesystem::path ResolveDataPath(const std::filesystem::path& dataDir, const char* xdgDataHome,
                                                 const char* home);

    // Created on first use.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    // The content root (scenes/, settings.json, StreamingAssets/).
    static const std::filesystem::path& dataPath();
    static void SetContentRoot(std::filesystem::path path);
    static std::filesystem::path streamingAssetsPath();

    // -1: as fast as the platform allows. The headless loop steps fixed frames anyway.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Asks the runtime to quit at the end of the current frame.
    static void Quit();
    static bool isQuitting();

    // Opens an http:// or https:// link in the player's browser; anything else is
    // refused with a warning and false. Never goes through a shell.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableURL(std::string_view url);
    // The last link handed on by OpenURL ("" when none).
    static const std::string& lastOpenedURL();
    // How links are opened for real. Without one (headless runs) OpenURL only logs
    // "Open URL: <url>". The window build installs SystemUrlOpener.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
    // Starts xdg-open with the link as its single argument (posix_spawn, no shell).
    static bool SystemUrlOpener(const std::string& url);

    static bool isFocused();
    // Raised by the window (and tests): forwarded to every component.
    static void SendFocus(bool focused);
    static void SendPause(bool paused);

    // Defaults again: folders, frame rate, links, focus (tests).
    static void Reset();

    static constexpr const char* kDataFolderName = "knight";
    static constexpr const char* kPrefsFileName = "prefs.json";
    static constexpr const char* kSettingsFileName = "settings.json";
};

}  // namespace eng
