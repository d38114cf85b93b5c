#pragma once
// Diagnostics for developers. The child never sees a failure and nothing is printed by default;
// with the `verbose` setting each distinct failure is printed once to stderr.

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    explicit Log(bool verbose = false, std::FILE* out = stderr) : verbose_(verbose), out_(out) {}

    // Records that `what` failed in the area `where` ("network", "store", "gallery", ...).
    // Printed as "pelloria: where: what" the first time this exact failure happens, if verbose.
    // Safe to call from any thread.
    void failure(std::string_view where, std::string_view what);

    // Every distinct failure so far, in order, as "where: what" (printed or not).
    std::vector<std::string> failures() const;
    bool verbose() const { return verbose_; }

  private:
    bool verbose_;
    std::FILE* out_;
    mutable std::mutex mutex_;
    std::set<std::string, std::less<>> seen_;
    std::vector<std::string> order_;
};

}  // namespace engine
