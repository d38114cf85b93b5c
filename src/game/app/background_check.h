#pragma once
// The start-up content check run beside the game instead of before it: a child process, forked
// before anything else starts, builds every screen on its own headless game (about a second),
// while the game opens and shows its splash (nine seconds). Problems it finds stop the game at
// its next tick; a game that ends first waits for the verdict, so broken content still ends
// every mode with the problems and status 1.

#include <sys/types.h>

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/library.h"
#include "engine/device/settings.h"
#include "engine/runtime.h"

namespace game {

// Thrown out of the watched runtime's tick when the check finds problems.
class ContentCheckFailed : public std::runtime_error {
  public:
    explicit ContentCheckFailed(std::vector<engine::ContentProblem> problems)
        : std::runtime_error("the content check found problems"), problems(std::move(problems)) {}
    std::vector<engine::ContentProblem> problems;
};

class BackgroundContentCheck {
  public:
    // How the check shares the machine: beside a window it runs below the game's priority, so
    // that it does not slow the game's start; beside the headless modes, which play fast, at
    // the game's own, so that its verdict comes before they have played far.
    enum class Priority { Game, BelowGame };
    // Forks the check; where no process can be forked it runs here, before returning.
    BackgroundContentCheck(const std::string& contentDir, const engine::Settings& settings,
                           Priority priority = Priority::Game);
    // A check still running is stopped: the game has already ended for another reason.
    ~BackgroundContentCheck();
    BackgroundContentCheck(const BackgroundContentCheck&) = delete;
    BackgroundContentCheck& operator=(const BackgroundContentCheck&) = delete;

    // From now until unwatch(), problems found end `runtime`'s next tick with ContentCheckFailed
    // (at once, on its next tick, when they are already known).
    void watch(engine::Runtime& runtime);
    void unwatch();
    // Waits for the verdict.
    const std::vector<engine::ContentProblem>& problems();

    // Keeps a runtime watched for one scope.
    class Watching {
      public:
        Watching(BackgroundContentCheck* check, engine::Runtime& runtime) : check_(check) {
            if (check_) check_->watch(runtime);
        }
        ~Watching() {
            if (check_) check_->unwatch();
        }
        Watching(const Watching&) = delete;
        Watching& operator=(const Watching&) = delete;

      private:
        BackgroundContentCheck* check_;
    };

  private:
    void awaitChild(int fromChild);
    void stopRuntimeLocked();

    pid_t child_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::optional<std::vector<engine::ContentProblem>> verdict_;
    engine::Runtime* watched_ = nullptr;
    bool posted_ = false;
    std::string contentDir_;
};

// The problems as the child hands them over, one field per line; and back. Exposed for tests.
std::string encodeProblems(const std::vector<engine::ContentProblem>& problems);
std::vector<engine::ContentProblem> decodeProblems(const std::string& text);

}  // namespace game
