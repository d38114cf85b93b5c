/*
 * Builds each failure line before taking the lock, then stores and perhaps prints it on first
 * sight only.
 */
#include "engine/device/log.h"

namespace engine {

void Log::failure(std::string_view where, std::string_view what) {
    std::string line;
    line.reserve(where.size() + 2 + what.size());
    line.append(where).append(": ").append(what);
    std::lock_guard lock(mutex_);
    // The set sorts its lines, so order_ separately keeps the order of arrival.
    if (!seen_.insert(line).second) return;
    order_.push_back(line);
    if (verbose_ && out_) {
        std::fprintf(out_, "pelloria: %s\n", line.c_str());
        std::fflush(out_);
    }
}

std::vector<std::string> Log::failures() const {
    std::lock_guard lock(mutex_);
    return order_;
}

}  // namespace engine
