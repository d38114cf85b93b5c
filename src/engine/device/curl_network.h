#pragma once
// The network loader of every backend: libcurl's multi interface on one worker thread, so the
// loads run side by side; pictures are decoded on the same thread. libcurl is loaded with the
// first load (or on release of the held loads, see holdLoads()). TLS verification is always on;
// only http and https are fetched, redirects follow at most three times and only to http and https;
// each load has a connect and a total timeout and a size cap.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/device/network.h"
#include "engine/device/post.h"

namespace engine {

class Log;

class CurlNetwork final : public Network {
  public:
    // `post` must stay callable until this is destroyed.
    CurlNetwork(NetworkLimits limits, Log& log, Post post);
    // Abandons loads in flight; their completions do not run.
    ~CurlNetwork() override;
    CurlNetwork(const CurlNetwork&) = delete;
    CurlNetwork& operator=(const CurlNetwork&) = delete;

    NetworkRequest loadText(std::string url, TextDone done) override;
    NetworkRequest loadImage(std::string url, ImageDone done) override;
    bool settle(std::chrono::milliseconds limit) override;

    // Before the first load: from now until releaseLoads() has returned true, loads are only
    // queued, for loading libcurl takes a dozen milliseconds that a window's first frame need
    // not wait for.
    void holdLoads();
    // Starts loading libcurl beside the caller when a held load needs it; once it is loaded, a
    // later call initialises it on the caller's thread, lets the held loads start and returns
    // true (at once when nothing was held or nothing held needs it).
    bool releaseLoads();

  private:
    struct Job {
        std::string url;
        std::shared_ptr<NetworkRequest::State> state;
        TextDone textDone;  // one of the two is set
        ImageDone imageDone;
    };
    struct Transfer;

    NetworkRequest queue(Job job);
    void wake();
    // Makes the multi handle on the first load; false when curl cannot make one.
    bool startMulti();
    void run();
    // The transfer added to the multi handle, or nothing when it failed at once (and finished).
    std::unique_ptr<Transfer> start(Job job);
    // Posts the completion of a transfer that has left the multi handle.
    void finish(Transfer& transfer, int curlCode);
    static std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user);

    NetworkLimits limits_;
    Log& log_;
    Post post_;
    // CURLM*, made by the worker with its first load; used by the worker only, apart from wakeups.
    std::atomic<void*> multi_{nullptr};
    std::condition_variable woken_;  // the worker's, before the first load

    std::mutex mutex_;
    std::deque<Job> incoming_;
    int unposted_ = 0;  // loads asked for whose completion is not posted yet
    std::condition_variable posted_;
    bool stopping_ = false;
    // Written on the thread that asks for loads; the worker reads it under the mutex.
    bool held_ = false;
    bool heldWithAddress_ = false;  // a held load needs curl
    std::future<const void*> libraryLoading_;
    // Also read by a picture's decoding, which it stops at once: exit never waits on a picture.
    std::atomic<bool> closing_{false};
    std::thread worker_;
};

}  // namespace engine
