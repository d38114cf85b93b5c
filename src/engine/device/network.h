#pragma once
// The network loader: text documents and pictures by address. Loads run off the frame loop;
// their completions run on it. Every failure (refused address, timeout, HTTP error, too large,
// undecodable) completes as absent; with `verbose` it is printed once.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/image.h"

namespace engine {

class Settings;

// What every backend's loader holds each load to (the network.* settings).
struct NetworkLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    std::int64_t maxBytes = 4 * 1024 * 1024;
    std::int64_t maxImagePixels = 4096 * 4096;

    static NetworkLimits from(const Settings& settings);
};

// The handle of one load. The completion never runs after cancel() or after the handle is
// destroyed, so an owner that holds its handles cannot be called back once it is gone.
class NetworkRequest {
  public:
    struct State {
        std::atomic<bool> cancelled{false};
        bool finished = false;  // touched on the frame loop only
    };

    NetworkRequest() = default;
    explicit NetworkRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    NetworkRequest(NetworkRequest&& other) noexcept = default;
    NetworkRequest& operator=(NetworkRequest&& other) noexcept {
        if (this != &other) {
            cancel();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~NetworkRequest() { cancel(); }

    // Stops the load; its completion will not run. Harmless once finished.
    void cancel() {
        if (state_) state_->cancelled = true;
        state_.reset();
    }
    // Whether the completion is still to come.
    bool pending() const { return state_ && !state_->finished && !state_->cancelled; }

  private:
    std::shared_ptr<State> state_;
};

class Network {
  public:
    using TextDone = std::function<void(std::optional<std::string> text)>;
    using ImageDone = std::function<void(std::optional<Image> image)>;

    virtual ~Network() = default;
    // Fetches the document at `url`; `done` gets its bytes, or nothing on any failure.
    [[nodiscard]] virtual NetworkRequest loadText(std::string url, TextDone done) = 0;
    // Fetches and decodes the PNG or JPEG picture at `url` into a premultiplied image; `done`
    // gets it, or nothing on any failure.
    [[nodiscard]] virtual NetworkRequest loadImage(std::string url, ImageDone done) = 0;
    // Waits at most `limit` until every load asked for so far has posted its completion, so
    // that a replayed game gets each one on the same tick; false when some were still going.
    // A loader that posts at once has nothing to wait for.
    virtual bool settle(std::chrono::milliseconds limit) {
        (void)limit;
        return true;
    }
};

}  // namespace engine
