#include "engine/device/curl_network.h"

#include <curl/curl.h>

#include <algorithm>
#include <vector>

#include "engine/device/image_decoder.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"

namespace engine {

struct CurlNetwork::Transfer {
    Job job;
    CURL* easy = nullptr;
    std::string body;
    std::int64_t maxBytes = 0;
    // The total timeout covers the decoding of a picture as well as its download.
    std::chrono::steady_clock::time_point deadline;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Returning less than given aborts the transfer: that is how the size cap stops a body that
// grows past it (a server may send no Content-Length, or a false one).
std::size_t CurlNetwork::collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    if (static_cast<std::int64_t>(transfer->body.size() + bytes) > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

CurlNetwork::CurlNetwork(NetworkLimits limits, Log& log, Post post)
    : limits_(limits), log_(log), post_(std::move(post)) {
    initCurlOnce();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
}

CurlNetwork::~CurlNetwork() {
    closing_ = true;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

NetworkRequest CurlNetwork::loadText(std::string url, TextDone done) {
    return queue(
        {.url = std::move(url), .state = {}, .textDone = std::move(done), .imageDone = {}});
}

NetworkRequest CurlNetwork::loadImage(std::string url, ImageDone done) {
    return queue(
        {.url = std::move(url), .state = {}, .textDone = {}, .imageDone = std::move(done)});
}

NetworkRequest CurlNetwork::queue(Job job) {
    job.state = std::make_shared<NetworkRequest::State>();
    NetworkRequest request(job.state);
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
        ++unposted_;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return request;
}

std::unique_ptr<CurlNetwork::Transfer> CurlNetwork::start(Job job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    transfer->maxBytes = limits_.maxBytes;
    transfer->deadline = std::chrono::steady_clock::now() + limits_.totalTimeout;
    CURL* easy = curl_easy_init();
    if (!easy) {
        finish(*transfer, CURLE_OUT_OF_MEMORY);
        return nullptr;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlNetwork::collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(limits_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalTimeout.count()));
    // Refuses at once a body whose announced Content-Length is over the cap.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Pelloria");
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        finish(*transfer, CURLE_FAILED_INIT);
        return nullptr;
    }
    return transfer;
}

void CurlNetwork::finish(Transfer& transfer, int code) {
    Job& job = transfer.job;
    std::string failure;
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        failure = "larger than " + std::to_string(limits_.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        failure = "timed out";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        failure = "refused: only http and https are fetched";
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        failure = "more than 3 redirects";
    } else if (code != CURLE_OK) {
        failure = curl_easy_strerror(static_cast<CURLcode>(code));
        if (transfer.error[0]) failure += std::string(" (") + transfer.error + ")";
    } else {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status < 200 || status > 299) failure = "HTTP " + std::to_string(status);
    }

    std::optional<std::string> text;
    std::optional<Image> image;
    if (failure.empty() && job.textDone) {
        text = std::move(transfer.body);
    } else if (failure.empty()) {
        auto decoded = decodeImage(transfer.body, limits_.maxImagePixels, [&] {
            return closing_ || job.state->cancelled ||
                   std::chrono::steady_clock::now() > transfer.deadline;
        });
        if (auto* reason = std::get_if<std::string>(&decoded))
            failure = *reason;
        else
            image = std::move(std::get<Image>(decoded));
    }
    if (!failure.empty() && !job.state->cancelled)
        log_.failure("network", job.url + ": " + failure);

    // The callback travels to the frame loop even when cancelled, so that whatever it holds is
    // released there and not on this thread.
    if (job.textDone) {
        post_(
            [state = job.state, done = std::move(job.textDone), text = std::move(text)]() mutable {
                state->finished = true;
                if (!state->cancelled) done(std::move(text));
            });
    } else {
        post_([state = job.state, done = std::move(job.imageDone),
               image = std::move(image)]() mutable {
            state->finished = true;
            if (!state->cancelled) done(std::move(image));
        });
    }
    {
        std::lock_guard lock(mutex_);
        --unposted_;
    }
    posted_.notify_all();
}

bool CurlNetwork::settle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, limit, [this] { return unposted_ == 0; });
}

void CurlNetwork::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    auto end = [&](std::size_t index, int curlCode) {
        curl_multi_remove_handle(multi, active[index]->easy);
        finish(*active[index], curlCode);
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
    };
    // Kept across rounds: a deque allocates when built, and this loop wakes every second idle.
    std::deque<Job> fresh;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            fresh.swap(incoming_);
        }
        for (Job& job : fresh)
            if (auto transfer = start(std::move(job))) active.push_back(std::move(transfer));
        fresh.clear();
        // A cancelled load stops within one poll interval.
        for (std::size_t i = active.size(); i-- > 0;)
            if (active[i]->job.state->cancelled) end(i, CURLE_ABORTED_BY_CALLBACK);

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            for (std::size_t i = 0; i < active.size(); ++i) {
                if (active[i]->easy != message->easy_handle) continue;
                end(i, message->data.result);
                break;
            }
        }
        curl_multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 100, nullptr);
    }
    for (auto& transfer : active) curl_multi_remove_handle(multi, transfer->easy);
    releaseDecoderThreadState();
}

}  // namespace engine
