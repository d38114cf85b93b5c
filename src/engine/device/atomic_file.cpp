#include "engine/device/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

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

// Writes `bytes` to a fresh temporary file in `folder` and flushes it to the disk.
std::variant<fs::path, std::string> writeTemporary(const fs::path& folder, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
    std::string name = (folder / ".pelloria-XXXXXX.tmp").string();
    int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) return failed("cannot create a file in", folder, errno);
    std::size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (error) {
        ::unlink(name.c_str());
        return failed("cannot write", name, error);
    }
    return fs::path(name);
}

}  // namespace

std::optional<std::string> replaceFileAtomically(const fs::path& file, std::string_view bytes) {
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    auto temporary = writeTemporary(folder, bytes);
    if (auto* error = std::get_if<std::string>(&temporary)) return *error;
    const fs::path& written = std::get<fs::path>(temporary);
    if (::rename(written.c_str(), file.c_str()) != 0) {
        int error = errno;
        ::unlink(written.c_str());
        return failed("cannot move into place", file, error);
    }
    syncFolder(folder);
    return std::nullopt;
}

std::variant<fs::path, std::string> addFileAtomically(
    const fs::path& folder, const std::function<std::string(int attempt)>& nameFor,
    std::string_view bytes) {
    auto temporary = writeTemporary(folder, bytes);
    if (auto* error = std::get_if<std::string>(&temporary)) return *error;
    const fs::path written = std::get<fs::path>(temporary);
    // link() fails rather than replace an existing name, which rename() would silently do.
    constexpr int kMaxAttempts = 10000;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        fs::path target = folder / nameFor(attempt);
        if (::link(written.c_str(), target.c_str()) == 0) {
            ::unlink(written.c_str());
            syncFolder(folder);
            return target;
        }
        if (errno != EEXIST) {
            int error = errno;
            ::unlink(written.c_str());
            return failed("cannot add", target, error);
        }
    }
    ::unlink(written.c_str());
    return "no free file name left in " + folder.string();
}

}  // namespace engine
