#pragma once
// The network loader in the browser: the browser's own fetch (Emscripten's), with the same caps
// and rules as the desktop's: only http and https, a total timeout, a size cap checked as the
// body arrives, pictures decoded with the same pixel cap; completions on the frame loop.
// Lacks: a separate connect timeout and a redirect count (the browser follows redirects itself,
// http and https only); cross-origin servers must allow the page (CORS).

#include <set>

#include "engine/device/network.h"
#include "engine/device/post.h"

struct emscripten_fetch_t;

namespace engine {

class Log;

class WebNetwork final : public Network {
  public:
    // `post` must stay callable until this is destroyed.
    WebNetwork(NetworkLimits limits, Log& log, Post post);
    // Abandons loads in flight; their completions do not run.
    ~WebNetwork() override;
    WebNetwork(const WebNetwork&) = delete;
    WebNetwork& operator=(const WebNetwork&) = delete;

    NetworkRequest loadText(std::string url, TextDone done) override;
    NetworkRequest loadImage(std::string url, ImageDone done) override;

  private:
    struct Transfer;
    NetworkRequest start(std::string url, TextDone textDone, ImageDone imageDone);
    void finish(Transfer& transfer, std::string failure);
    static void onSuccess(emscripten_fetch_t* fetch);
    static void onError(emscripten_fetch_t* fetch);
    static void onProgress(emscripten_fetch_t* fetch);
    // Stops a transfer in flight for good (no callback comes after) and frees it.
    static void abandon(Transfer* transfer);

    NetworkLimits limits_;
    Log& log_;
    Post post_;
    std::set<Transfer*> active_;
};

}  // namespace engine
