/*
 * Works out from the settings where the expansion files should lie, reports the ones that are
 * there, and passes fetches on to an installed downloader. A name built by FileName goes to
 * FilePath, which joins it to ExpansionFolder; an empty name or a missing folder comes out as an
 * empty path. The downloader and the warning flags share one static State without a lock.
 * SetPublicKey reaches the downloader installed at that moment, so the downloader must be set
 * before the key.
 */
#include "engine/platform/ExpansionFiles.h"

#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformAnswerQueue.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace eng {
namespace {

struct State {
    std::shared_ptr<ExpansionDownloader> downloader;
    // Each kind of bad setting is reported once, not at every poll.
    bool warnedFolder = false;
    bool warnedName = false;
};

State& S() {
    static State s;
    return s;
}

void WarnOnce(bool& flag, const std::string& text) {
    if (flag) return;
    flag = true;
    Log::Error(text);
}

// A package name is dot-separated words of letters, digits and underscores, so the file
// name built from it never leaves the folder.
bool IsPackageName(std::string_view name) {
    // Dots may only separate words: "a.b_2" passes, while ".a", "a." and "a..b" are refused. A
    // slash is not a word character, so it is refused too.
    if (name.empty() || name.front() == '.' || name.back() == '.') return false;
    char previous = '\0';
    for (char ch : name) {
        const bool word = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
        if (!word && ch != '.') return false;
        if (ch == '.' && previous == '.') return false;
        previous = ch;
    }
    return true;
}

std::string FileName(std::string_view kind) {
    const int version = Settings::ConfigInt(ExpansionFiles::kVersionCodeKey, 1);
    const std::string package = Settings::ConfigString(ExpansionFiles::kPackageNameKey, ExpansionFiles::kDefaultPackageName);
    if (version < 1 || !IsPackageName(package)) {
        WarnOnce(S().warnedName, std::string("The settings ") + ExpansionFiles::kVersionCodeKey + " and " +
                                     ExpansionFiles::kPackageNameKey +
                                     " must be a version code of at least 1 and a package name; the expansion files "
                                     "cannot be found");
        return {};
    }
    // Version 3 with package "knight" and kind "main" gives "main.3.knight.obb".
    return std::string(kind) + "." + std::to_string(version) + "." + package + ".obb";
}

std::filesystem::path FilePath(const std::string& name) {
    if (name.empty()) return {};
    const std::optional<std::filesystem::path> folder = ExpansionFiles::ExpansionFolder();
    if (!folder) return {};
    const std::filesystem::path path = *folder / name;
    std::error_code ec;
    // The error code keeps a failed lookup from throwing; a folder that bears the file's name
    // counts as absent.
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    return path;
}

}  // namespace

void ExpansionFiles::SetDownloader(std::shared_ptr<ExpansionDownloader> downloader) {
    S().downloader = std::move(downloader);
}

bool ExpansionFiles::downloaderAvailable() { return S().downloader != nullptr; }

void ExpansionFiles::SetPublicKey(const std::string& key) {
    if (S().downloader) S().downloader->SetPublicKey(key);
}

std::optional<std::filesystem::path> ExpansionFiles::ExpansionFolder() {
    const std::string setting = Settings::ConfigString(kFolderKey);
    std::filesystem::path folder;
    if (setting.empty()) {
        folder = Application::persistentDataPath() / kDefaultFolderName;
    } else {
        const std::filesystem::path given = std::filesystem::path(setting).lexically_normal();
        if (given.is_absolute()) {
            folder = given;
        } else {
            // A relative setting stays inside the data folder.
            const bool inside = !given.empty() && *given.begin() != "..";
            // Looking at the first element is enough because normalising has already folded the
            // inner steps: "a/../b" became "b", and "a/../../b" became "../b", which is refused
            // here.
            if (!inside) {
                WarnOnce(S().warnedFolder, std::string("The setting ") + kFolderKey +
                                               " leaves the data folder; the expansion files cannot be found");
                return std::nullopt;
            }
            folder = Application::persistentDataPath() / given;
        }
    }
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return folder;
    if (!Files::CreateDirectories(folder)) return std::nullopt;
    return folder;
}

std::string ExpansionFiles::MainFileName() { return FileName("main"); }

std::string ExpansionFiles::PatchFileName() { return FileName("patch"); }

std::filesystem::path ExpansionFiles::MainFilePath() { return FilePath(MainFileName()); }

std::filesystem::path ExpansionFiles::PatchFilePath() { return FilePath(PatchFileName()); }

std::shared_ptr<ExpansionFetchRequest> ExpansionFiles::Fetch() {
    auto request = std::make_shared<ExpansionFetchRequest>();
    using Result = ExpansionFetchRequest::Result;
    Result result = Result::NotAvailable;
    // The downloader runs inside this call; only its answer is put off.
    if (S().downloader) result = S().downloader->Fetch() ? Result::Started : Result::Failed;
    if (Runtime* runtime = Runtime::TryCurrent()) {
        // The lambda shares ownership of the request, so it can still be finished if the caller
        // has dropped its pointer.
        runtime->System<PlatformAnswerQueue>().Deliver([request, result] { request->Finish(result); });
    } else {
        // With no runtime there is no queue to hand the answer over, so the request is already
        // complete when it is returned.
        request->Finish(result);
    }
    return request;
}

void ExpansionFiles::Reset() { S() = State{}; }

}  // namespace eng
