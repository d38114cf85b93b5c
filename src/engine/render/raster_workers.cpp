/*
 * Runs rasterising jobs on a fixed set of threads fed from one first-in, first-out queue. A call
 * packages its job, keeps the future and queues the rest; a worker takes the job and fulfils that
 * future. The queue and the stop flag share one mutex, and a condition variable wakes the workers.
 */
#include "engine/render/raster_workers.h"

#include <algorithm>
#include <memory>

namespace engine {

int RasterWorkers::defaultThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // An unknown core count is reported as 0, which gives -1 and is raised to 1; 8 cores give 7,
    // cut to 4.
    return std::clamp(cores - 1, 1, 4);
#endif
}

RasterWorkers::RasterWorkers(int threads) {
    threads_.reserve(static_cast<std::size_t>(std::max(threads, 0)));
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

RasterWorkers::~RasterWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

std::future<Raster> RasterWorkers::rasterize(const ArtworkDef& art, double scaleX, double scaleY) {
    // The colours of the tone shown now: the frame loop may show another while the job runs.
    std::shared_ptr<const ColorSwap> swap;
    if (art.swap) swap = std::make_shared<const ColorSwap>(*art.swap);
    std::packaged_task<Raster()> job([&art, scaleX, scaleY, swap = std::move(swap)] {
        return engine::rasterize(art, scaleX, scaleY, swap.get());
    });
    std::future<Raster> result = job.get_future();
    if (threads_.empty()) {
        job();
        return result;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return result;
}

void RasterWorkers::run() {
    for (;;) {
        std::packaged_task<Raster()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run with the mutex released, so that other workers can take jobs meanwhile; an exception
        // lands in the future, not in this thread.
        job();
    }
}

}  // namespace engine
