#pragma once
// The headless backend: no window, a virtual clock, scripted input and lifecycle, recorded
// back-key defaults. Tests, the demo and CI run on it.
//
// Supports: a virtual clock moved only by advanceClock() (the driver moves it one tick at a
// time); screen size as a setting (1280 x 800 by default), changeable at run time; scripted
// activation and deactivation; a record of every back-key default the platform would perform;
// quit(); an optional presenter hook that draws the stage (the renderer sets it).
// Lacks: platform events of its own (input is scripted straight into the Input queue).

#include <functional>
#include <vector>

#include "engine/device/backend.h"
#include "engine/display/design_size.h"

namespace engine {

struct HeadlessDef {
    int width = kDesignWidth, height = kDesignHeight;  // device pixels
};

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(HeadlessDef def = {});

    bool pumpEvents(Input& input) override;
    double now() const override { return now_; }
    ScreenSize screenSize() const override { return size_; }
    void present(Runtime& runtime) override;
    void performBackDefault(bool keyDown) override;
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }

    void advanceClock(double seconds) { now_ += seconds; }
    void setScreenSize(int width, int height) { size_ = {width, height}; }
    // Draws the stage at each present(); none by default.
    void setPresenter(std::function<void(Runtime&)> presenter) {
        presenter_ = std::move(presenter);
    }
    // Scripted lifecycle notices.
    void activate() { notifyActivate(); }
    void deactivate() { notifyDeactivate(); }

    struct BackDefault {
        bool keyDown = false;  // false: on key up
    };
    // Every back-key default the platform would have performed, oldest first.
    const std::vector<BackDefault>& backDefaults() const { return backDefaults_; }
    std::size_t presentCount() const { return presents_; }

  private:
    ScreenSize size_;
    double now_ = 0;
    bool quit_ = false;
    std::function<void(Runtime&)> presenter_;
    std::vector<BackDefault> backDefaults_;
    std::size_t presents_ = 0;
};

}  // namespace engine
