/*
 * Runs one job at a time by handing out part numbers from a counter under a mutex. runParts()
 * publishes the job, wakes the helpers, takes parts itself, then waits until no helper is still
 * inside.
 */
#include "engine/render/band_pool.h"

#include <algorithm>

namespace engine {

int BandPool::defaultHelpers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // An unknown core count is reported as 0 and gives no helpers; 2 cores give 1, and 8 give 3.
    return std::clamp(cores - 1, 0, 3);
#endif
}

BandPool::BandPool(int helpers) : helpers_(std::max(helpers, 0)) {}

BandPool::~BandPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so a helper about to wait cannot miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void BandPool::runParts(int parts, PartFunction function, void* context) {
    if (parts <= 0) return;
    if (helpers_ == 0 || parts == 1) {
        for (int i = 0; i < parts; ++i) function(context, i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Started once, with the first job that has parts to share.
        if (threads_.empty()) {
            threads_.reserve(static_cast<std::size_t>(helpers_));
            for (int i = 0; i < helpers_; ++i) threads_.emplace_back([this] { helper(); });
        }
        function_ = function;
        context_ = context;
        parts_ = parts;
        nextPart_ = 0;
        ++job_;
    }
    wake_.notify_all();
    takeParts();
    // A helper that woke late finds no part left and leaves at once.
    std::unique_lock<std::mutex> lock(mutex_);
    // The counter running out only means every part was taken; a busy helper may still be running
    // one that uses the caller's context.
    done_.wait(lock, [this] { return busy_ == 0 && nextPart_ >= parts_; });
    function_ = nullptr;
    context_ = nullptr;
}

void BandPool::takeParts() {
    for (;;) {
        int part = 0;
        PartFunction function = nullptr;
        void* context = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (nextPart_ >= parts_) return;
            part = nextPart_++;
            function = function_;
            context = context_;
        }
        // Called outside the lock, so that parts run in parallel.
        function(context, part);
    }
}

void BandPool::helper() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || job_ != seen; });
            if (stopping_) return;
            seen = job_;
            // Counted in the same locked step that notices the job, before any part is taken, so
            // the caller cannot overlook a working helper.
            ++busy_;
        }
        takeParts();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
        }
        done_.notify_one();
    }
}

}  // namespace engine
