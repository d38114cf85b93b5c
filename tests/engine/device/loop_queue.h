#pragma once
// A stand-in for the frame loop's posted-work queue: device threads post into it, and the test
// thread runs what arrived, as the Runtime does in its completion phase.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/device/post.h"

namespace engine::test {

class LoopQueue {
  public:
    Post post() {
        return [this](std::function<void()> work) {
            {
                std::lock_guard lock(mutex_);
                queued_.push_back(std::move(work));
                ++posts_;
            }
            arrived_.notify_all();
        };
    }

    // Runs whatever has been posted so far, on this thread.
    void runPending() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(queued_);
        }
        for (auto& work : batch) work();
    }

    // Runs posted work until `done()` holds; false if it does not within `limit`.
    template <class Predicate>
    bool runUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            runPending();
            if (done()) return true;
            std::unique_lock lock(mutex_);
            if (!arrived_.wait_until(lock, deadline, [this] { return !queued_.empty(); })) {
                lock.unlock();
                runPending();
                return done();
            }
        }
    }

    // How many works have been posted since the start.
    std::size_t posts() {
        std::lock_guard lock(mutex_);
        return posts_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::function<void()>> queued_;
    std::size_t posts_ = 0;
};

}  // namespace engine::test
