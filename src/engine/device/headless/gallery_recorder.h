#pragma once
// Headless photo gallery for tests and demos.
// Supports: the same PNG files as the desktop (PhotoFolder) in a folder the backend gives it,
// a list of what was stored, a permission status that a test sets, a count of requests.
// Lacks: any answer to a request; the status changes only when a test sets it.

#include "engine/device/gallery.h"
#include "engine/device/photo_folder.h"

namespace engine {

class HeadlessGallery final : public Gallery {
  public:
    HeadlessGallery(std::filesystem::path folder, std::string status, Log& log, Post post,
                    PhotoFolder::Clock now = &PhotoFolder::systemTime,
                    PhotoFolder::Writer writer = PhotoFolder::kPlatformWriter)
        : log_(log),
          status_(std::move(status)),
          photos_(std::move(folder), log, std::move(post), std::move(now), writer) {}

    bool canAddImages() override { return canAdd_ && photos_.usable(); }
    std::string permissionStatus() const override { return status_; }
    void requestPermission() override { ++requests_; }
    void addImage(Image image) override;

    void setPermissionStatus(std::string status) { status_ = std::move(status); }
    void setCanAddImages(bool can) { canAdd_ = can; }
    int permissionRequests() const { return requests_; }
    // Photos whose completion has reached the frame loop, oldest first.
    const std::vector<std::filesystem::path>& storedPhotos() const { return photos_.stored(); }
    // Blocks until queued photos are written and posted; run the loop's queue after it.
    void waitIdle() { photos_.waitIdle(); }
    const std::filesystem::path& folder() const { return photos_.folder(); }

  private:
    Log& log_;
    std::string status_;
    bool canAdd_ = true;
    int requests_ = 0;
    PhotoFolder photos_;
};

}  // namespace engine
