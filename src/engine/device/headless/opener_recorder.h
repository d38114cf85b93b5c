#pragma once
// Headless link opener for tests and demos.
// Supports: the same refusal rules as every opener; links that would open are recorded as
// given (market links unmapped).
// Lacks: opening anything.

#include <string>
#include <vector>

#include "engine/device/opener.h"

namespace engine {

class Log;

class HeadlessOpener final : public Opener {
  public:
    explicit HeadlessOpener(Log& log) : log_(log) {}
    bool open(std::string_view url) override;
    // The links opened since the last call, oldest first.
    std::vector<std::string> openedLinks();

  private:
    Log& log_;
    std::vector<std::string> opened_;
};

}  // namespace engine
