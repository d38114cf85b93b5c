#pragma once
// How work on other threads hands its results to the frame loop.

#include <functional>

namespace engine {

// Queues a call to run on the frame loop (the Runtime's post). Callable from any thread.
using Post = std::function<void(std::function<void()>)>;

}  // namespace engine
