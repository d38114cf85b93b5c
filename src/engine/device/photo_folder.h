#pragma once
// The shared half of every gallery backend: photos encoded as PNG and added to one folder by a
// worker thread (or, where there are no threads, on the frame loop, one photo a turn), each
// under a new name "Pelloria-YYYYMMDD-HHMMSS.png" (local time of the shot; "-2", "-3", ...
// before ".png" for later shots in the same second). No photo is ever
// overwritten, and each file appears whole or not at all.

#include <condition_variable>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/post.h"
#include "engine/display/image.h"

namespace engine {

class Log;

// Whether this platform runs threads (a browser page does not).
#ifdef __EMSCRIPTEN__
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

class PhotoFolder {
  public:
    using Clock = std::function<std::time_t()>;
    // Where the photos are encoded and written: a worker of the folder's own, or the frame loop
    // (the browser has no threads; a photo is a rare stall of a few frames there).
    enum class Writer { worker, frameLoop };
    static constexpr Writer kPlatformWriter =
        kThreadsAvailable ? Writer::worker : Writer::frameLoop;

    // `post` must stay callable until this is destroyed; `now` names the photos.
    PhotoFolder(std::filesystem::path folder, Log& log, Post post, Clock now = &systemTime,
                Writer writer = kPlatformWriter);
    // Writes the photos still queued, then stops the worker.
    ~PhotoFolder();
    PhotoFolder(const PhotoFolder&) = delete;
    PhotoFolder& operator=(const PhotoFolder&) = delete;

    // Whether the folder exists or can be created (it is created here if it is missing).
    bool usable();
    // Queues the photo; its name is taken from the moment of this call.
    void add(Image image);
    // Files stored so far, as their completions reached the frame loop.
    const std::vector<std::filesystem::path>& stored() const { return *stored_; }
    // Blocks until every queued photo has been written and its completion posted.
    void waitIdle();

    const std::filesystem::path& folder() const { return folder_; }
    static std::time_t systemTime() { return std::time(nullptr); }
    // "Pelloria-YYYYMMDD-HHMMSS.png", or with "-N" for attempt N >= 2.
    static std::string photoName(std::time_t when, int attempt);

  private:
    struct Job {
        Image image;
        std::time_t when;
    };
    void run();
    // Encodes and writes the oldest queued photo, if any, on the frame loop.
    void writeNext();
    // Encodes and writes the photo, and posts its completion.
    void write(Job& job);

    std::filesystem::path folder_;
    Log& log_;
    Post post_;
    Clock now_;
    Writer writer_;
    // Shared with completions in flight, which may run after this is gone.
    std::shared_ptr<std::vector<std::filesystem::path>> stored_ =
        std::make_shared<std::vector<std::filesystem::path>>();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;  // none when photos are written on the frame loop
    // Cleared when this goes, for writes posted to the frame loop that come later.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
