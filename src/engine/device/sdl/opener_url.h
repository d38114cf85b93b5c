#pragma once
// Desktop link opener.
// Supports: http and https links through SDL_OpenURL (the desktop's browser); market links
// mapped to the store's web page by the market.webBase setting.
// Lacks: the store app itself (an Intent on Android).

#include <string>

#include "engine/device/opener.h"

namespace engine {

class Log;

class DesktopOpener final : public Opener {
  public:
    DesktopOpener(std::string marketWebBase, Log& log)
        : marketWebBase_(std::move(marketWebBase)), log_(log) {}
    bool open(std::string_view url) override;

  private:
    std::string marketWebBase_;
    Log& log_;
};

}  // namespace engine
