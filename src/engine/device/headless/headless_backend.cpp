/*
 * Counts frames and records back-key defaults where a real window would act on them.
 */
#include "engine/device/headless/headless_backend.h"

namespace engine {

HeadlessBackend::HeadlessBackend(HeadlessDef def) : size_{def.width, def.height} {}

bool HeadlessBackend::pumpEvents(Input&) {
    return !quit_;
}

void HeadlessBackend::present(Runtime& runtime) {
    // Counted even when no presenter is set.
    ++presents_;
    if (presenter_) presenter_(runtime);
}

void HeadlessBackend::performBackDefault(bool keyDown) {
    backDefaults_.push_back({keyDown});
}

}  // namespace engine
