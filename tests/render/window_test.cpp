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

TEST(WindowBackend, OpensAndDrawsUnderXvfb) {
    if (run("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const ProcessResult r = run(std::string("xvfb-run -a -s '-screen 0 1280x800x24' env SDL_VIDEODRIVER=x11 ") +
                      WINDOW_SMOKE_BINARY);
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(WindowBackend, WithoutADisplayExitsWithStatus2NamingHeadless) {
    const ProcessResult r = run(std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ") + WINDOW_SMOKE_BINARY);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

}  // namespace
