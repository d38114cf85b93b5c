#pragma once
// Threads that share out one job in parts (the rows of a large redraw), the caller taking a
// part too. They are started with the first job that can use them and parked on a condition
// variable between jobs, so a frame neither spins nor allocates to use them.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandPool {
  public:
    // Helpers besides the caller: a few, leaving a core to the rest of the process.
    static int defaultHelpers();
    // With 0 helpers every part runs on the caller's thread.
    explicit BandPool(int helpers = defaultHelpers());
    // Waits for no job: run() has returned before the pool can go.
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // Calls part(i) once for every i in [0, parts), on the caller's thread and the helpers',
    // each thread taking the next part left as it finishes one; returns once all are done.
    template <class Part>
    void run(int parts, Part& part) {
        runParts(
            parts, [](void* context, int i) { (*static_cast<Part*>(context))(i); }, &part);
    }
    // The threads that take parts, the caller's included.
    int threads() const { return helpers_ + 1; }

  private:
    using PartFunction = void (*)(void* context, int part);
    void runParts(int parts, PartFunction function, void* context);
    // Takes parts of the current job until none is left.
    void takeParts();
    void helper();

    const int helpers_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    // The current job, read by the helpers under the mutex.
    PartFunction function_ = nullptr;
    void* context_ = nullptr;
    int parts_ = 0;
    int nextPart_ = 0;
    int busy_ = 0;  // helpers inside the current job
    std::uint64_t job_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
