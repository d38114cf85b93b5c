// The window backend, opened for real under Xvfb in a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct ProcessResult {
    int status = -1;
    std::string output;
};

ProcessResult run(const std::string& command) {
    ProcessResult r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The display's own libraries (X11, D-Bus, the GL driver) keep allocations until exit that a
// sanitised build reports as leaks; they are not ours, so the child runs without leak checks.
const std::string kChildEnv = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 ";

TEST(WindowBackend, OpensAndDrawsUnderXvfb) {
    if (run("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const ProcessResult r =
        run("xvfb-run -a -s '-screen 0 1280x800x24' env " + kChildEnv + WINDOW_SMOKE_BINARY);
    EXPECT_EQ(r.status, 0) << r.output;
}

// SDL's dummy video driver has only the software renderer, whose window pixels the compositor
// blends into itself.
TEST(WindowBackend, SoftwareWindowDrawsIntoItsPixelsAcrossAResize) {
    const ProcessResult r = run("env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy " +
                                std::string(WINDOW_SMOKE_BINARY) + " --resize");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(WindowBackend, WithoutADisplayExitsWithStatus2NamingHeadless) {
    const ProcessResult r =
        run("env -u DISPLAY -u WAYLAND_DISPLAY " + kChildEnv + WINDOW_SMOKE_BINARY);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

}  // namespace
