#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/ExpansionDownloader.h"
#include "engine/platform/ExpansionFetchRequest.h"

namespace eng {

// The platform's expansion files: one main data file and an optional patch file kept in
// an expansion folder beside the game's data, and the downloader that fetches them.
//
// The folder is the setting config.ExpansionFolder (an absolute path, or a path inside
// the data folder), else <data folder>/expansion. The files are named as the platform
// names them: "main.<version code>.<package name>.obb" and "patch.<...>.obb", from
// config.ExpansionVersionCode (default 1) and config.ExpansionPackageName (default
// "knight"). The desktop build has no downloader: downloaderAvailable() is false and a
// fetch answers NotAvailable. Main thread only.
class ExpansionFiles {
public:
    // A device build installs its downloader; null removes it.
    static void SetDownloader(std::shared_ptr<ExpansionDownloader> downloader);
    static bool downloaderAvailable();
    // Handed to the downloader (nothing without one). Never logged or stored on disk.
    static void SetPublicKey(const std::string& key);

    // The expansion folder, created when missing; nullopt when the storage is not
    // available (the folder cannot be made or the setting is not usable).
    static std::optional<std::filesystem::path> ExpansionFolder();
    // "" when the settings do not give a usable file name.
    static std::string MainFileName();
    static std::string PatchFileName();
    // The file's path when the file is there; empty when it is absent.
    static std::filesystem::path MainFilePath();
    static std::filesystem::path PatchFilePath();

    // Starts the platform's download flow. The answer arrives on a later frame (at once
    // when no runtime is stepping): NotAvailable without a downloader, Started or Failed.
    static std::shared_ptr<ExpansionFetchRequest> Fetch();

    // No downloader and no remembered warnings (tests).
    static void Reset();

    static constexpr const char* kFolderKey = "ExpansionFolder";
    static constexpr const char* kVersionCodeKey = "ExpansionVersionCode";
    static constexpr const char* kPackageNameKey = "ExpansionPackageName";
    static constexpr const char* kDefaultFolderName = "expansion";
    static constexpr const char* kDefaultPackageName = "knight";
};

}  // namespace eng
