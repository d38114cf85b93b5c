// Time to the first presented frame: the game in its window against a bare SDL program that
// presents one texture, a process start each, interleaved, at two window sizes. A probe loaded
// into both (first_present_probe.c) stamps the return of the first SDL_RenderPresent and ends
// the process; the figure is that stamp less the moment before the fork. Without a display both
// run on SDL's dummy video driver (software rendering into memory) and the dummy audio driver.
// Prints the rows of the bench table: | goal | measured (median, spread) | baseline | met? |

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kGoalAddedMs = 20;
constexpr int kPatienceMs = 30000;

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Milliseconds from before the fork to the first present; nullopt when none came.
std::optional<double> firstFrameMs(const std::vector<std::string>& command) {
    int ends[2];
    if (pipe(ends) != 0) return std::nullopt;
    const std::int64_t start = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        // Its own process group, so that whatever it forks goes with it.
        setpgid(0, 0);
        close(ends[0]);
        setenv("PELLORIA_PROBE_FD", std::to_string(ends[1]).c_str(), 1);
        setenv("LD_PRELOAD", PELLORIA_PROBE_LIBRARY, 1);
        std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
        quiet = std::freopen("/dev/null", "w", stderr);
        (void)quiet;
        std::vector<char*> argv;
        for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(ends[1]);
    std::optional<double> ms;
    pollfd ready{.fd = ends[0], .events = POLLIN, .revents = 0};
    std::int64_t stamp = 0;
    if (pid > 0 && poll(&ready, 1, kPatienceMs) == 1 &&
        read(ends[0], &stamp, sizeof stamp) == static_cast<ssize_t>(sizeof stamp))
        ms = static_cast<double>(stamp - start) / 1e6;
    close(ends[0]);
    if (pid > 0) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return ms;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double at = p * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

struct Size {
    int width, height;
};

}  // namespace

int main(int argc, char** argv) {
    // --game PATH measures another build of the game (an earlier one, to compare).
    int repeats = 15;
    std::string gameBinary = PELLORIA_GAME_BINARY;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--repeats") == 0) repeats = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--game") == 0) gameBinary = argv[i + 1];
    }
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!display) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string driver = display ? "a display" : "SDL dummy video driver";
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("startup-bench-" + std::to_string(getpid()));

    for (const Size size : {Size{1280, 800}, Size{2560, 1600}}) {
        const std::string w = std::to_string(size.width), h = std::to_string(size.height);
        const std::vector<std::string> bare = {PELLORIA_BARE_BINARY, w, h};
        const std::vector<std::string> game = {gameBinary,
                                               "--set",
                                               "window.width=" + w,
                                               "--set",
                                               "window.height=" + h,
                                               "--set",
                                               "store.dir=" + store.string(),
                                               "--set",
                                               "gallery.dir=" + store.string(),
                                               "--set",
                                               "promo.baseUrl=http://127.0.0.1:0"};
        std::vector<double> bareMs, gameMs, addedMs;
        for (int i = 0; i < repeats; ++i) {
            // Each pair in turn order, so that neither side always runs on a warmer machine.
            std::optional<double> b, g;
            if (i % 2 == 0) {
                b = firstFrameMs(bare);
                g = firstFrameMs(game);
            } else {
                g = firstFrameMs(game);
                b = firstFrameMs(bare);
            }
            if (!b || !g) {
                std::fprintf(stderr, "startup_bench: no first frame at %sx%s (%s)\n", w.c_str(),
                             h.c_str(), !b ? "bare SDL" : "game");
                return 1;
            }
            bareMs.push_back(*b);
            gameMs.push_back(*g);
            addedMs.push_back(*g - *b);
        }
        const double added = percentile(addedMs, 0.5);
        std::printf(
            "| the game's start-up adds at most %.0f ms to a bare SDL window's first frame "
            "(%s x %s, %s) | +%.1f ms (first frame at %.1f ms; p25-p75 +%.1f to +%.1f, %d "
            "interleaved pairs) | bare SDL window presenting one texture: %.1f ms | %s |\n",
            kGoalAddedMs, w.c_str(), h.c_str(), driver.c_str(), added, percentile(gameMs, 0.5),
            percentile(addedMs, 0.25), percentile(addedMs, 0.75), repeats, percentile(bareMs, 0.5),
            added <= kGoalAddedMs ? "yes" : "no");
        std::fflush(stdout);
    }
    std::error_code ignored;
    std::filesystem::remove_all(store, ignored);
    return 0;
}
