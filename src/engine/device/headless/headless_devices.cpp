/*
 * Builds the device set from one factory each for store, gallery and opener, with folders from the
 * settings taking precedence over temporary ones.
 */
#include "engine/device/headless/headless_devices.h"

#include "engine/device/settings.h"

namespace engine {

HeadlessDevices::HeadlessDevices(const Settings& settings, Post post, PhotoFolder::Clock now)
    : DeviceSet(
          settings, std::move(post),
          [&](Log&) { return settings.storeDir().value_or(temp.path() / "store"); },
          [&](Log& log, const Post& toLoop) {
              // temp sits in the first base class, so it exists before DeviceSet is built and
              // outlives it.
              return HeadlessGallery(settings.galleryDir().value_or(temp.path() / "gallery"),
                                     settings.galleryPermission(), log, toLoop, std::move(now));
          },
          [](Log& log) { return HeadlessOpener(log); }) {}

}  // namespace engine
