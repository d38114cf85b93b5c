#pragma once
// Threads that rasterise artwork beside the frame loop, so that a frame needing many new
// rasters (a station coming in, the first frame) waits for the slowest of them rather than
// their sum. Each job draws into its own cairo surface and only reads the artwork, which the
// content library never changes once loaded, and a copy of its colour swap taken when the job
// is handed in; the artwork must outlive the job.

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/rasterizer.h"

namespace engine {

class RasterWorkers {
  public:
    // The default leaves a core for the frame loop, and a few are plenty.
    static int defaultThreads();
    // With 0 threads every job runs at once, on the caller's thread.
    explicit RasterWorkers(int threads = defaultThreads());
    // Jobs not yet started are dropped (their futures report a broken promise); running ones
    // finish first.
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    std::future<Raster> rasterize(const ArtworkDef& art, double scaleX, double scaleY);
    int threads() const { return static_cast<int>(threads_.size()); }

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Raster()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
