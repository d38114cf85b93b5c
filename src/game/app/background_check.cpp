#include "game/app/background_check.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "game/app/content_check.h"

namespace game {

namespace {

// Below the game's priority, not so far that a busy machine starves the check for long.
constexpr int kCheckNiceness = 10;

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

void appendField(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ' ';
    out += field;
}

// One length-prefixed field from `text` at `at`; nullopt when the text ends early.
std::optional<std::string> takeField(std::string_view text, std::size_t& at) {
    const std::size_t space = text.find(' ', at);
    if (space == std::string_view::npos) return std::nullopt;
    std::size_t size = 0;
    auto [end, error] = std::from_chars(text.data() + at, text.data() + space, size);
    if (error != std::errc() || end != text.data() + space || size > text.size() - space - 1)
        return std::nullopt;
    std::string field(text.substr(space + 1, size));
    at = space + 1 + size;
    return field;
}

}  // namespace

std::string encodeProblems(const std::vector<engine::ContentProblem>& problems) {
    std::string out;
    for (const engine::ContentProblem& p : problems) {
        appendField(out, p.file);
        appendField(out, std::to_string(p.line));
        appendField(out, p.symbol);
        appendField(out, p.field);
        appendField(out, p.message);
    }
    return out;
}

std::vector<engine::ContentProblem> decodeProblems(const std::string& text) {
    std::vector<engine::ContentProblem> problems;
    std::size_t at = 0;
    while (at < text.size()) {
        std::optional<std::string> fields[5];
        for (auto& field : fields) {
            field = takeField(text, at);
            if (!field) return problems;  // cut short: what came whole is kept
        }
        int line = 0;
        std::from_chars(fields[1]->data(), fields[1]->data() + fields[1]->size(), line);
        problems.push_back({.file = std::move(*fields[0]),
                            .line = line,
                            .symbol = std::move(*fields[2]),
                            .field = std::move(*fields[3]),
                            .message = std::move(*fields[4])});
    }
    return problems;
}

BackgroundContentCheck::BackgroundContentCheck(const std::string& contentDir,
                                               const engine::Settings& settings, Priority priority)
    : contentDir_(contentDir) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) == 0) {
        child_ = ::fork();
        if (child_ < 0) ::close(pipeEnds[0]), ::close(pipeEnds[1]);
    }
    if (child_ == 0) {
        ::close(pipeEnds[0]);
        // The check has the whole splash to finish: the game's start has the cores first. Where
        // the priority cannot be lowered it keeps the game's own.
        if (priority == Priority::BelowGame) ::setpriority(PRIO_PROCESS, 0, kCheckNiceness);
        // The check reads and writes nothing of the game's own: a pipe on either end of the
        // game is not held open by it. Its standard error stays, for what a crash prints.
        const int nothing = ::open("/dev/null", O_RDWR);
        if (nothing >= 0) {
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(nothing, STDOUT_FILENO);
            ::close(nothing);
        }
        writeAll(pipeEnds[1], encodeProblems(checkGameContent(contentDir, settings)));
        // Nothing of the parent's (buffers, exit handlers) is the child's to finish.
        ::_exit(0);
    }
    if (child_ < 0) {
        verdict_ = checkGameContent(contentDir, settings);
        return;
    }
    ::close(pipeEnds[1]);
    reader_ = std::thread([this, fromChild = pipeEnds[0]] { awaitChild(fromChild); });
}

BackgroundContentCheck::~BackgroundContentCheck() {
    if (!reader_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        watched_ = nullptr;
        if (!verdict_) ::kill(child_, SIGKILL);
    }
    reader_.join();
}

void BackgroundContentCheck::awaitChild(int fromChild) {
    std::vector<engine::ContentProblem> problems = decodeProblems(readAll(fromChild));
    ::close(fromChild);
    // The child is reaped only under the lock, so that the destructor never signals a process
    // id that another process may have taken since.
    siginfo_t ended{};
    while (::waitid(P_PID, static_cast<id_t>(child_), &ended, WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
    std::lock_guard<std::mutex> lock(mutex_);
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // A check that crashed has judged nothing: the content is not known to be sound.
        const std::string how = WIFSIGNALED(status)
                                    ? "ended by signal " + std::to_string(WTERMSIG(status))
                                    : "ended with status " + std::to_string(WEXITSTATUS(status));
        problems.push_back({.file = contentDir_ + "/symbols",
                            .message = "the content check " + how + " before it finished"});
    }
    verdict_ = std::move(problems);
    stopRuntimeLocked();
}

void BackgroundContentCheck::watch(engine::Runtime& runtime) {
    std::lock_guard<std::mutex> lock(mutex_);
    watched_ = &runtime;
    posted_ = false;
    stopRuntimeLocked();
}

void BackgroundContentCheck::unwatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    watched_ = nullptr;
}

void BackgroundContentCheck::stopRuntimeLocked() {
    if (!watched_ || posted_ || !verdict_ || verdict_->empty()) return;
    posted_ = true;
    watched_->post([problems = *verdict_] { throw ContentCheckFailed(problems); });
}

const std::vector<engine::ContentProblem>& BackgroundContentCheck::problems() {
    if (reader_.joinable()) reader_.join();
    return *verdict_;
}

}  // namespace game
