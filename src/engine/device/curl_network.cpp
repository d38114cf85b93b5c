#include "engine/device/curl_network.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <future>
#include <vector>

#include "engine/device/image_decoder.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"

namespace engine {
namespace {

// libcurl and its TLS stack are two dozen libraries, about 5 MB resident: they are loaded when
// the first load is asked for, so that a run that fetches nothing (the demo, a render, a game
// with no promotion server) never maps them.
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
};

template <class F>
bool bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// The library, loaded once and kept to the end of the process, not initialised yet; nullptr
// when it cannot be loaded. Any thread may load it.
const Curl* curlLibrary() {
    static const Curl* const loaded = []() -> const Curl* {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static Curl c;
        const bool bound = bind(library, "curl_global_init", c.globalInit) &&
                           bind(library, "curl_easy_init", c.easyInit) &&
                           bind(library, "curl_easy_cleanup", c.easyCleanup) &&
                           bind(library, "curl_easy_setopt", c.easySetopt) &&
                           bind(library, "curl_easy_getinfo", c.easyGetinfo) &&
                           bind(library, "curl_easy_strerror", c.easyStrerror) &&
                           bind(library, "curl_multi_init", c.multiInit) &&
                           bind(library, "curl_multi_cleanup", c.multiCleanup) &&
                           bind(library, "curl_multi_add_handle", c.multiAddHandle) &&
                           bind(library, "curl_multi_remove_handle", c.multiRemoveHandle) &&
                           bind(library, "curl_multi_perform", c.multiPerform) &&
                           bind(library, "curl_multi_info_read", c.multiInfoRead) &&
                           bind(library, "curl_multi_poll", c.multiPoll) &&
                           bind(library, "curl_multi_wakeup", c.multiWakeup);
        return bound ? &c : nullptr;
    }();
    return loaded;
}

// The library, loaded and initialised once; nullptr when it cannot be loaded or initialised.
const Curl* curl() {
    static const Curl* const initialised = []() -> const Curl* {
        const Curl* c = curlLibrary();
        return c && c->globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK ? c : nullptr;
    }();
    return initialised;
}

}  // namespace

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
        if (easy) curl()->easyCleanup(easy);
    }
};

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
    worker_ = std::thread([this] { run(); });
}

CurlNetwork::~CurlNetwork() {
    closing_ = true;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake();
    worker_.join();
    if (void* multi = multi_.load()) curl()->multiCleanup(static_cast<CURLM*>(multi));
}

// Before the first load the worker sleeps on the condition; after, in curl's poll.
void CurlNetwork::wake() {
    woken_.notify_all();
    if (void* multi = multi_.load()) curl()->multiWakeup(static_cast<CURLM*>(multi));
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
    // curl is initialised on the thread that asks, as it was when it came with the process:
    // initialised on the worker, OpenSSL leaves a block of that thread's behind when it ends.
    // Held loads leave that to releaseLoads(), on the same thread.
    if (!job.url.empty() && !held_) curl();
    job.state = std::make_shared<NetworkRequest::State>();
    NetworkRequest request(job.state);
    {
        std::lock_guard lock(mutex_);
        heldWithAddress_ = heldWithAddress_ || (held_ && !job.url.empty());
        incoming_.push_back(std::move(job));
        ++unposted_;
    }
    wake();
    return request;
}

void CurlNetwork::holdLoads() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

bool CurlNetwork::releaseLoads() {
    if (!held_) return true;
    bool needsCurl = false;
    {
        std::lock_guard lock(mutex_);
        needsCurl = heldWithAddress_;
    }
    if (needsCurl) {
        // The library's two dozen files are mapped beside the caller; only its initialisation,
        // a fraction of a millisecond, runs here.
        if (!libraryLoading_.valid())
            libraryLoading_ =
                std::async(std::launch::async, []() -> const void* { return curlLibrary(); });
        if (libraryLoading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        curl();
    }
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    wake();
    return true;
}

bool CurlNetwork::startMulti() {
    if (multi_.load()) return true;
    CURLM* multi = curl()->multiInit();
    if (!multi) return false;
    multi_.store(multi);
    // A load queued before the handle was seen woke no poll: the first poll returns at once, so
    // that the next round takes it.
    curl()->multiWakeup(multi);
    return true;
}

std::unique_ptr<CurlNetwork::Transfer> CurlNetwork::start(Job job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    transfer->maxBytes = limits_.maxBytes;
    transfer->deadline = std::chrono::steady_clock::now() + limits_.totalTimeout;
    // An empty address fails without loading curl: the game asks for its feeds even when no
    // promotion server is set.
    if (transfer->job.url.empty()) {
        finish(*transfer, CURLE_URL_MALFORMAT);
        return nullptr;
    }
    if (!curl() || !startMulti()) {
        finish(*transfer, CURLE_FAILED_INIT);
        return nullptr;
    }
    CURL* easy = curl()->easyInit();
    if (!easy) {
        finish(*transfer, CURLE_OUT_OF_MEMORY);
        return nullptr;
    }
    transfer->easy = easy;
    curl()->easySetopt(easy, CURLOPT_URL, transfer->job.url.c_str());
    curl()->easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl()->easySetopt(easy, CURLOPT_WRITEFUNCTION, &CurlNetwork::collectBody);
    curl()->easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl()->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl()->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl()->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl()->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl()->easySetopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl()->easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl()->easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl()->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                       static_cast<long>(limits_.connectTimeout.count()));
    curl()->easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalTimeout.count()));
    // Refuses at once a body whose announced Content-Length is over the cap.
    curl()->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    curl()->easySetopt(easy, CURLOPT_USERAGENT, "Pelloria");
    if (curl()->multiAddHandle(static_cast<CURLM*>(multi_.load()), easy) != CURLM_OK) {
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
    } else if (code != CURLE_OK && job.url.empty()) {
        failure = "no address";
    } else if (code == CURLE_FAILED_INIT && !curl()) {
        failure = "libcurl cannot be loaded";
    } else if (code != CURLE_OK) {
        failure = curl()->easyStrerror(static_cast<CURLcode>(code));
        if (transfer.error[0]) failure += std::string(" (") + transfer.error + ")";
    } else {
        long status = 0;
        curl()->easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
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
    std::vector<std::unique_ptr<Transfer>> active;
    auto end = [&](std::size_t index, int curlCode) {
        curl()->multiRemoveHandle(static_cast<CURLM*>(multi_.load()), active[index]->easy);
        finish(*active[index], curlCode);
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
    };
    // Kept across rounds: a deque allocates when built, and this loop wakes every second idle.
    std::deque<Job> fresh;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Until curl is loaded there is no poll to wake: the worker waits here for work.
            if (!multi_.load())
                woken_.wait(lock, [this] { return stopping_ || (!held_ && !incoming_.empty()); });
            if (stopping_) break;
            fresh.swap(incoming_);
        }
        for (Job& job : fresh)
            if (auto transfer = start(std::move(job))) active.push_back(std::move(transfer));
        fresh.clear();
        auto* multi = static_cast<CURLM*>(multi_.load());
        if (!multi) continue;  // every load failed before it needed curl
        // A cancelled load stops within one poll interval.
        for (std::size_t i = active.size(); i-- > 0;)
            if (active[i]->job.state->cancelled) end(i, CURLE_ABORTED_BY_CALLBACK);

        int running = 0;
        curl()->multiPerform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl()->multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            for (std::size_t i = 0; i < active.size(); ++i) {
                if (active[i]->easy != message->easy_handle) continue;
                end(i, message->data.result);
                break;
            }
        }
        curl()->multiPoll(multi, nullptr, 0, active.empty() ? 1000 : 100, nullptr);
    }
    for (auto& transfer : active)
        curl()->multiRemoveHandle(static_cast<CURLM*>(multi_.load()), transfer->easy);
    releaseDecoderThreadState();
}

}  // namespace engine
