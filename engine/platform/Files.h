#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// File access for saves, preferences and content. Nothing here throws: every
// failure is a nullopt or false.
class Files {
public:
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);
    static std::optional<std::string> ReadText(const std::filesystem::path& path);

    // Atomic replace: the data goes to a temporary file in the same folder, is
    // flushed to disk, renamed over the target and the folder is flushed. On any
    // failure the temporary file is removed, the old file is left as it was and
    // false is returned. The replacement is a new file: it keeps the old file's
    // permission bits but not its hidden flag.
    static bool WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> data);
    static bool WriteText(const std::filesystem::path& path, std::string_view text);

    static bool Exists(const std::filesystem::path& path);
    // Removes the temporary files a cut-off WriteBytes of this path left (its writer no
    // longer runs); the number removed. Called when a file is first opened in a run.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& path);
    // True when nothing is left at the path (including when nothing was there).
    // Removes files only, never folders.
    static bool Delete(const std::filesystem::path& path);
    // Renames, replacing a file already at the destination; across file systems
    // it copies atomically and then removes the source. The hidden flag moves along.
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
    // True when the folder exists afterwards.
    static bool CreateDirectories(const std::filesystem::path& path);

    // A "user.hidden" extended attribute where the file system has them,
    // otherwise remembered for this process only. False only when the file is missing.
    static bool SetHidden(const std::filesystem::path& path, bool hidden);
    static bool IsHidden(const std::filesystem::path& path);

    // Failure points for tests; every call affects only the next write.
    class Testing {
    public:
        // The next WriteBytes/WriteText fails (as a full disk would) once this
        // many bytes have reached its temporary file.
        static void FailNextWriteAfter(size_t bytes);
        // Pretend the file system has no extended attributes.
        static void SimulateNoExtendedAttributes(bool on);
        // Clears every failure point and the remembered hidden flags.
        static void Reset();
    };
};

}  // namespace eng
