/*
 * Reads, replaces, moves and deletes files through POSIX calls, and keeps a hidden flag for them.
 * WriteBytes is the centre: it fills a uniquely named temporary file, syncs it and renames it over
 * the target, and both WriteText and the cross-device path of Move rely on it. The hidden flag
 * lives in an extended attribute, or in a process-wide set behind a mutex when the attribute
 * cannot be used, so operations that replace, move or remove a path must also update that set.
 * RemoveLeftoverTemporaries depends on the name pattern WriteBytes gives its temporaries.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr const char* kHiddenAttribute = "user.hidden";
constexpr size_t kNoFailure = static_cast<size_t>(-1);

std::atomic<size_t> gFailAfter{kNoFailure};
std::atomic<bool> gNoXattr{false};
// Together with the process id this keeps temporary names apart, even for two writes of the same
// path at once. Testing::Reset leaves it running.
std::atomic<unsigned> gTempCounter{0};

// Hidden flags of files on file systems without extended attributes.
std::mutex& HiddenMutex() {
    static std::mutex m;
    return m;
}
std::set<std::string>& HiddenSet() {
    static std::set<std::string> s;
    return s;
}

std::string Key(const fs::path& path) {
    std::error_code ec;
    fs::path abs = fs::absolute(path, ec);
    // Different spellings of a path must meet in one entry: "a/../b.txt" and "b.txt" give the same
    // key. Symbolic links are not resolved.
    return (ec ? path : abs).lexically_normal().string();
}

void Remember(const fs::path& path, bool hidden) {
    std::lock_guard lock(HiddenMutex());
    if (hidden)
        HiddenSet().insert(Key(path));
    else
        HiddenSet().erase(Key(path));
}

bool Remembered(const fs::path& path) {
    std::lock_guard lock(HiddenMutex());
    return HiddenSet().count(Key(path)) != 0;
}

void Warn(std::string_view what, const fs::path& path, int err) {
    Log::Warning(std::string(what) + " " + path.string() + ": " + std::strerror(err));
}

// Takes the pending failure point, if any, for this write.
size_t TakeFailurePoint() { return gFailAfter.exchange(kNoFailure); }

bool WriteAll(int fd, const uint8_t* data, size_t size, size_t failAfter) {
    size_t done = 0;
    // With a failure point of 5 and 10 bytes of data, 5 bytes are written and the call then fails.
    // A point beyond the data still fails, after all of it is written.
    const size_t limit = failAfter == kNoFailure ? size : std::min(size, failAfter);
    while (done < limit) {
        ssize_t n = ::write(fd, data + done, limit - done);
        if (n < 0) {
            // A signal may interrupt the call before anything is written; the same range is tried
            // again. Short writes are handled by advancing done.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (failAfter != kNoFailure) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename is then as durable as they allow.
    return rc == 0 || err == EINVAL || err == EROFS;
}

}  // namespace

std::optional<std::vector<uint8_t>> Files::ReadBytes(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // The open descriptor is checked, not the path, so the file tested is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    // The size is only a hint for the allocation. The loop reads until end of file, so a file that
    // grows or shrinks meanwhile is still read correctly.
    out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    // An empty file gives an empty vector, which callers can tell from the nullopt of a failure.
    return out;
}

std::optional<std::string> Files::ReadText(const fs::path& path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteBytes(const fs::path& path, std::span<const uint8_t> data) {
    // Taken before the path check, so a write refused for its name uses up the failure point as
    // well.
    const size_t failAfter = TakeFailurePoint();
    if (!path.has_filename()) return false;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // The temporary must share the target's folder, because rename cannot cross file systems.
    // RemoveLeftoverTemporaries parses this name, so change both together.
    const fs::path temp = folder / ("." + path.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
                                    std::to_string(gTempCounter.fetch_add(1)));

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        Warn("Could not create a temporary file for", path, errno);
        return false;
    }
    auto fail = [&](std::string_view what) {
        // Saved first, since close and unlink may overwrite errno before the warning is logged.
        const int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        Warn(what, path, err);
        return false;
    };

    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    if (!WriteAll(fd, data.data(), data.size(), failAfter)) return fail("Could not write");
    // The data must be on disk before the rename; otherwise a power cut could leave the new name
    // pointing at an incomplete file.
    if (::fsync(fd) != 0) return fail("Could not flush");
    const int rc = ::close(fd);
    // Marks the descriptor as closed so that fail does not close it a second time.
    fd = -1;
    if (rc != 0) return fail("Could not close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("Could not replace");
    Remember(path, false);  // a new file, not hidden
    // The new content is already in place by now, so a failed folder sync is a warning and not a
    // failed write.
    if (!SyncFolder(folder)) Warn("Could not flush the folder of", path, errno);
    return true;
}

int Files::RemoveLeftoverTemporaries(const fs::path& path) {
    if (!path.has_filename()) return 0;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string prefix = "." + path.filename().string() + ".tmp.";
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // ".<file>.tmp.<pid>.<n>": a writer that still runs may still rename it.
        const std::string rest = name.substr(prefix.size());
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does but
        // belongs to another user. For ".a.save.tmp.123.4" strtol stops at the dot and gives 123.
        // Files with this process's own id are removed, so no write of the same path may be under
        // way here.
        if (pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm)) {
            ++removed;
            Log::Info("Removed " + name + ", left by a write that was cut off");
        }
    }
    return removed;
}

bool Files::WriteText(const fs::path& path, std::string_view text) {
    return WriteBytes(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::Delete(const fs::path& path) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link is still removed.
    const auto status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        Remember(path, false);
        return true;
    }
    if (ec || status.type() == fs::file_type::directory) return false;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
    Remember(path, false);
    return true;
}

bool Files::Move(const fs::path& from, const fs::path& to) {
    if (!Exists(from)) return false;
    // An extended attribute travels with the renamed file, but a remembered flag is tied to the
    // path and has to be carried over by hand.
    const bool rememberedHidden = Remembered(from);
    if (::rename(from.c_str(), to.c_str()) == 0) {
        Remember(from, false);
        Remember(to, rememberedHidden);
        return true;
    }
    if (errno != EXDEV) return false;

    // Another file system: copy into place atomically, then drop the source.
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    // WriteBytes makes a new file without the flag, so it is read here and set again after the
    // copy.
    const bool hidden = IsHidden(from);
    auto bytes = ReadBytes(from);
    if (!bytes || !WriteBytes(to, *bytes)) return false;
    struct stat st {};
    if (::stat(from.c_str(), &st) == 0) ::chmod(to.c_str(), st.st_mode & 07777);
    if (hidden) SetHidden(to, true);
    // The source goes last: a failure before this point leaves it in place. If this step fails,
    // both files exist and the move reports false.
    if (::unlink(from.c_str()) != 0) return false;
    Remember(from, false);
    return true;
}

bool Files::CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder's presence decides the result, so one that already existed counts as success, and
    // a plain file at the path does not.
    return fs::is_directory(path, ec);
}

bool Files::SetHidden(const fs::path& path, bool hidden) {
    if (!Exists(path)) return false;
    if (!gNoXattr) {
        const int rc = hidden ? ::setxattr(path.c_str(), kHiddenAttribute, "1", 1, 0)
                              : ::removexattr(path.c_str(), kHiddenAttribute);
        if (rc == 0 || (!hidden && errno == ENODATA)) {
            // With the attribute settled, an older remembered flag must go, or IsHidden would
            // still report a file that was just unhidden.
            Remember(path, false);
            return true;
        }
        if (errno == ENOENT) return false;
    }
    Remember(path, hidden);
    return true;
}

bool Files::IsHidden(const fs::path& path) {
    if (!Exists(path)) return false;
    if (!gNoXattr && ::getxattr(path.c_str(), kHiddenAttribute, nullptr, 0) >= 0) return true;
    return Remembered(path);
}

void Files::Testing::FailNextWriteAfter(size_t bytes) { gFailAfter = bytes; }
void Files::Testing::SimulateNoExtendedAttributes(bool on) { gNoXattr = on; }
void Files::Testing::Reset() {
    gFailAfter = kNoFailure;
    gNoXattr = false;
    std::lock_guard lock(HiddenMutex());
    HiddenSet().clear();
}

}  // namespace eng
