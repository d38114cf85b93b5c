#pragma once
// A name the code looks up that the content lacks: a child, a frame label, a symbol. Content is
// checked before play (`--check-content`, and at the start of every mode), so this reaches play
// only with content that was never checked; it unwinds to the mode, which prints it and stops
// with status 1, and it lets the content check build every screen and report what it misses.

#include <stdexcept>
#include <string>

namespace engine {

class ContentFault : public std::runtime_error {
  public:
    // `file` and `symbol` name where the lookup was made; either may be empty.
    ContentFault(std::string file, std::string symbol, std::string message)
        : std::runtime_error(message),
          file(std::move(file)),
          symbol(std::move(symbol)),
          message(std::move(message)) {}

    std::string file;
    std::string symbol;
    std::string message;
};

}  // namespace engine
