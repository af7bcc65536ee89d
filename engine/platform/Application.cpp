/*
 * Holds the process-wide platform state in one static State and routes quit, focus and pause to
 * the current Runtime when there is one. Init fixes the folders first, then opens the preferences
 * in the data folder, loads the settings from the content folder and finally loads the language.
 * Links pass a syntax check before they reach the installed opener, and processes started for them
 * are kept in a separate list until they are reaped.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#include <pwd.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"

extern char** environ;

namespace eng {

namespace {
struct State {
    std::filesystem::path contentRoot = "content";
    std::filesystem::path dataPath;  // empty until resolved
    bool dataPathReady = false;
    int targetFrameRate = -1;
    std::string lastURL;
    Application::UrlOpener opener;
    bool focused = true;
    bool quitting = false;
};
State& S() {
    static State s;
    return s;
}

// Children started by SystemUrlOpener, reaped when they have ended.
std::vector<pid_t>& Spawned() {
    static std::vector<pid_t> pids;
    return pids;
}
// WNOHANG keeps this from blocking: 0 means the child still runs, so it stays listed. A reaped
// child or an error drops the pid, and i stays put because the next pid has moved into its slot.
// Without this, ended children would linger as zombies.
void ReapSpawned() {
    auto& pids = Spawned();
    for (size_t i = 0; i < pids.size();) {
        int status = 0;
        pid_t r = waitpid(pids[i], &status, WNOHANG);
        if (r == 0) {
            ++i;
        } else {
            pids.erase(pids.begin() + static_cast<long>(i));
        }
    }
}

// An empty $HOME counts as unset. When the account lookup fails too, the current directory is
// used.
std::filesystem::path HomeFolder(const char* home) {
    if (home && *home) return home;
    // No $HOME: the account's home from the password database.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir) {
        // The returned path copies the string, which lives in buf and goes away with it.
        return found->pw_dir;
    }
    return ".";
}

// Control characters never go into the log as they are.
std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative, compare below 0x20 and
        // be replaced too.
        auto u = static_cast<unsigned char>(c);
        out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
    }
    return out;
}

// Only text is lowered, and only its ASCII letters, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != prefix[i]) return false;
    }
    return true;
}
}  // namespace

std::filesystem::path Application::ResolveDataPath(const std::filesystem::path& dataDir, const char* xdgDataHome,
                                                   const char* home) {
    if (!dataDir.empty()) return dataDir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / kDataFolderName;
    }
    return HomeFolder(home) / ".local" / "share" / kDataFolderName;
}

// A failed step clears ok but does not stop the later ones, so whatever can be loaded is loaded.
bool Application::Init(const Options& options) {
    State& s = S();
    s.contentRoot = options.contentRoot.empty() ? std::filesystem::path("content") : options.contentRoot;
    s.dataPath = ResolveDataPath(options.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // Clearing the flag makes the persistentDataPath call below create the folder, which has to
    // exist before Prefs opens its file in it.
    s.dataPathReady = false;
    s.quitting = false;
    bool ok = true;
    const std::filesystem::path& data = persistentDataPath();
    if (!s.dataPathReady) ok = false;
    // An unreadable preference file has been moved aside; the store starts empty.
    if (!Prefs::Open(data / kPrefsFileName)) ok = false;
    if (!Settings::Load(s.contentRoot / kSettingsFileName)) ok = false;
    // Must follow Settings::Load, or the runtime would get the step length from before the load.
    if (Runtime* rt = Runtime::TryCurrent()) rt->time().fixedDeltaTime = Settings::fixedDeltaTime();
    Localization::Load();
    return ok;
}

void Application::Shutdown() {
    Prefs::Close();
    ReapSpawned();
}

// Resolves the path when Init or a setter has not supplied one. A failed creation leaves the flag
// false, so the next call tries again and logs again; the path is returned either way.
const std::filesystem::path& Application::persistentDataPath() {
    State& s = S();
    if (s.dataPath.empty()) s.dataPath = ResolveDataPath({}, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!s.dataPathReady) {
        s.dataPathReady = Files::CreateDirectories(s.dataPath);
        if (!s.dataPathReady) Log::Error("Cannot create the data folder " + s.dataPath.string());
    }
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    S().dataPath = std::move(path);
    // The new folder is created at the next persistentDataPath call, not here.
    S().dataPathReady = false;
}

const std::filesystem::path& Application::dataPath() { return S().contentRoot; }
void Application::SetContentRoot(std::filesystem::path path) { S().contentRoot = std::move(path); }
std::filesystem::path Application::streamingAssetsPath() { return S().contentRoot / "StreamingAssets"; }

int Application::targetFrameRate() { return S().targetFrameRate; }
// Zero and negative rates all become -1, the value for no limit.
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps > 0 ? fps : -1; }

void Application::Quit() {
    S().quitting = true;
    if (Runtime* rt = Runtime::TryCurrent()) rt->Quit();
}

bool Application::isQuitting() { return S().quitting; }

bool Application::IsOpenableURL(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host must follow; blanks and control characters are never part of a link.
    if (rest.empty() || rest.front() == '/') return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        Log::Warning("OpenURL refused: '" + Printable(url) + "' is not an http or https link");
        return false;
    }
    State& s = S();
    // Recorded before the opener runs, so the link is remembered even when the opener returns
    // false.
    s.lastURL = std::string(url);
    if (!s.opener) {
        Log::Info("Open URL: " + s.lastURL);
        return true;
    }
    return s.opener(s.lastURL);
}

const std::string& Application::lastOpenedURL() { return S().lastURL; }
void Application::SetUrlOpener(UrlOpener opener) { S().opener = std::move(opener); }

bool Application::SystemUrlOpener(const std::string& url) {
    // Checked again because this is public and can be called without going through OpenURL.
    if (!IsOpenableURL(url)) return false;
    ReapSpawned();
    std::string program = "xdg-open";
    std::string arg = url;
    // argv needs writable, null-terminated strings, hence the local copies; they outlive the spawn
    // call.
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Returns an error number rather than setting -1. Success means the process was started, not
    // that a browser showed the link.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warning("Cannot start xdg-open to open a link");
        return false;
    }
    Spawned().push_back(pid);
    return true;
}

bool Application::isFocused() { return S().focused; }

void Application::SendFocus(bool focused) {
    S().focused = focused;
    if (Runtime* rt = Runtime::TryCurrent()) rt->SendApplicationFocus(focused);
}

void Application::SendPause(bool paused) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->SendApplicationPause(paused);
}

void Application::Reset() {
    State& s = S();
    // This also drops the installed opener and the last link. The spawned pids live outside State,
    // so they can still be reaped.
    s = State();
    Screen::Reset();
}

}  // namespace eng
