/*
 * Takes photos into a queue, then encodes each one and adds it to the folder under a name made
 * from its time. A worker thread drains the queue through run, or calls posted to the frame loop
 * drain it through writeNext; both end in write. With a worker, mutex_ guards the queue and the
 * two flags, while the frame loop variant touches them from one thread and takes no lock there.
 * Results return through post_.
 */
#include "engine/device/photo_folder.h"

#include <cstdio>
#include <system_error>

#include "engine/device/atomic_file.h"
#include "engine/device/log.h"
#include "engine/device/png_encoder.h"

namespace engine {

PhotoFolder::PhotoFolder(std::filesystem::path folder, Log& log, Post post, Clock now,
                         Writer writer)
    : folder_(std::move(folder)),
      log_(log),
      post_(std::move(post)),
      now_(std::move(now)),
      writer_(writer) {
    // Runs before the worker starts, so it cannot meet a temporary file that this object is still
    // writing.
    removeStaleTemporaries(folder_);
    if (writer_ == Writer::worker) worker_ = std::thread([this] { run(); });
}

PhotoFolder::~PhotoFolder() {
    if (writer_ == Writer::frameLoop) {
        *alive_ = false;
        // Writes the rest of the queue here and now; calls already posted find alive_ false later
        // and leave the destroyed object alone.
        waitIdle();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // run returns only once the queue is empty, so this join lasts until the last photo is
    // written.
    worker_.join();
}

bool PhotoFolder::usable() {
    std::error_code ec;
    if (std::filesystem::is_directory(folder_, ec)) return true;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !std::filesystem::is_directory(folder_)) {
        log_.failure("gallery", "cannot use folder " + folder_.string() +
                                    (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    return true;
}

std::string PhotoFolder::photoName(std::time_t when, int attempt) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = "Pelloria-";
    name.append(stamp);
    // Attempt 1 gives the plain name, attempt 2 ends in "-2.png".
    if (attempt >= 2) name.append("-").append(std::to_string(attempt));
    return name.append(".png");
}

void PhotoFolder::add(Image image) {
    std::time_t when = now_();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(image), when});
    }
    if (writer_ == Writer::frameLoop) {
        // One call is posted per photo. If waitIdle has emptied the queue meanwhile, writeNext
        // finds nothing and returns.
        post_([this, alive = alive_] {
            if (*alive) writeNext();
        });
        return;
    }
    wake_.notify_one();
}

void PhotoFolder::waitIdle() {
    if (writer_ == Writer::frameLoop) {
        while (!jobs_.empty()) writeNext();
        return;
    }
    std::unique_lock lock(mutex_);
    // The queue is already empty while the last photo is being written, so busy_ has to be checked
    // as well.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void PhotoFolder::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and every photo written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so waitIdle cannot see an empty queue and an idle
        // worker in between.
        busy_ = true;
        // Encoding and writing run unlocked, so add can queue another photo meanwhile.
        lock.unlock();

        write(job);

        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void PhotoFolder::writeNext() {
    if (jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    write(job);
}

void PhotoFolder::write(Job& job) {
    // Kept for the failure message, because encoding leaves the image with a size of 0x0.
    const int width = job.image.width, height = job.image.height;
    // The photo is encoded in its own memory, and that goes as soon as the file is made.
    std::string png = encodePngInPlace(job.image);
    job.image = {};
    if (png.empty()) {
        log_.failure("gallery", "cannot encode a photo of " + std::to_string(width) + "x" +
                                    std::to_string(height));
        return;
    }
    auto result = addFileAtomically(
        folder_, [&](int attempt) { return photoName(job.when, attempt); }, png);
    if (auto* error = std::get_if<std::string>(&result)) {
        log_.failure("gallery", *error);
    } else {
        // The list is changed on the frame loop, where stored() is read, so it needs no lock.
        post_([stored = stored_, path = std::get<std::filesystem::path>(result)] {
            stored->push_back(path);
        });
    }
}

}  // namespace engine
