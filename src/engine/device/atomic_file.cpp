#include "engine/device/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string failed(std::string_view what, const fs::path& where, int error) {
    return std::string(what) + " " + where.string() + ": " + std::strerror(error);
}

// Makes a rename or link inside `folder` durable.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::atomic<LinkFunction> linkFunction{&::link};

// A temporary file written whole, still open: its lock tells removeStaleTemporaries() that a
// writer is alive, until the file has its real name.
struct Temporary {
    fs::path path;
    int fd = -1;
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    void discard() {
        ::unlink(path.c_str());
        close();
    }
};

constexpr std::string_view kTemporaryPrefix = ".pelloria-", kTemporarySuffix = ".tmp";

// Writes `bytes` to a fresh temporary file in `folder` and flushes it to the disk.
std::variant<Temporary, std::string> writeTemporary(const fs::path& folder,
                                                    std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
    std::string name =
        (folder / (std::string(kTemporaryPrefix) + "XXXXXX" + std::string(kTemporarySuffix)))
            .string();
    int fd = ::mkstemps(name.data(), static_cast<int>(kTemporarySuffix.size()));
    if (fd < 0) return failed("cannot create a file in", folder, errno);
    Temporary temporary{.path = name, .fd = fd};
    ::flock(fd, LOCK_EX);
    // mkstemps makes the file private; saved state and photos are the user's ordinary files.
    int error = ::fchmod(fd, 0644) != 0 ? errno : 0;
    std::size_t done = 0;
    while (!error && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (error) {
        temporary.discard();
        return failed("cannot write", name, error);
    }
    return temporary;
}

// Errors of a filesystem that has no hard links at all (vfat, exFAT, many FUSE mounts).
bool noHardLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

}  // namespace

void setLinkFunction(LinkFunction link) {
    linkFunction = link ? link : &::link;
}

void removeStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= kTemporaryPrefix.size() + kTemporarySuffix.size() ||
            name.compare(0, kTemporaryPrefix.size(), kTemporaryPrefix) != 0 ||
            name.compare(name.size() - kTemporarySuffix.size(), kTemporarySuffix.size(),
                         kTemporarySuffix) != 0)
            continue;
        int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // A live writer holds the lock; a crashed one left it released.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
        ::close(fd);
    }
}

std::optional<std::string> replaceFileAtomically(const fs::path& file, std::string_view bytes) {
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    auto written = writeTemporary(folder, bytes);
    if (auto* error = std::get_if<std::string>(&written)) return *error;
    Temporary& temporary = std::get<Temporary>(written);
    if (::rename(temporary.path.c_str(), file.c_str()) != 0) {
        int error = errno;
        temporary.discard();
        return failed("cannot move into place", file, error);
    }
    temporary.close();
    syncFolder(folder);
    return std::nullopt;
}

std::variant<fs::path, std::string> addFileAtomically(
    const fs::path& folder, const std::function<std::string(int attempt)>& nameFor,
    std::string_view bytes) {
    auto written = writeTemporary(folder, bytes);
    if (auto* error = std::get_if<std::string>(&written)) return *error;
    Temporary& temporary = std::get<Temporary>(written);
    constexpr int kMaxAttempts = 10000;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        fs::path target = folder / nameFor(attempt);
        // link() fails rather than replace an existing name, which rename() would silently do.
        if (linkFunction.load()(temporary.path.c_str(), target.c_str()) == 0) {
            temporary.discard();
            syncFolder(folder);
            return target;
        }
        int error = errno;
        if (noHardLinks(error)) {
            // Without hard links: claim the name with an exclusive create, which fails on any
            // existing file, then move the whole file over the empty one that is ours.
            int claim = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (claim >= 0) {
                ::close(claim);
                if (::rename(temporary.path.c_str(), target.c_str()) == 0) {
                    temporary.close();
                    syncFolder(folder);
                    return target;
                }
                error = errno;
                ::unlink(target.c_str());
                temporary.discard();
                return failed("cannot add", target, error);
            }
            error = errno;
        }
        if (error != EEXIST) {
            temporary.discard();
            return failed("cannot add", target, error);
        }
    }
    temporary.discard();
    return "no free file name left in " + folder.string();
}

}  // namespace engine
