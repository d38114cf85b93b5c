/*
 * Turns each load into one browser fetch and hands the outcome, a value or nullopt, to the poster,
 * so that completion callbacks never run inside a fetch handler. A Transfer travels as the fetch's
 * userData and stays in active_ while the fetch is in flight; the handler that ends it takes it
 * out of the set before freeing both, so the destructor meets only live ones. The posted work
 * holds the request's shared state instead of the Transfer, and looks at the cancelled flag only
 * when it runs.
 */
#include "engine/device/web/web_network.h"

#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/device/image_decoder.h"
#include "engine/device/log.h"
#include "engine/device/opener.h"
#include "engine/device/settings.h"

// Emscripten's close frees a fetch without stopping its request: the request's handlers would
// still write into the freed fetch and call back with it. So a fetch given up in flight first has
// its handlers taken off and its request aborted.
EM_JS(void, pelloria_fetch_abort, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
});

namespace engine {

namespace {

// Frees a fetch. A fetch not yet done would have its error handler called by the close (and ours
// closes again): the handler is taken off first.
void closeFetch(emscripten_fetch_t* fetch) {
    fetch->__attributes.onerror = nullptr;
    emscripten_fetch_close(fetch);
}

}  // namespace

// Made by start and freed once, by the handler that ends the load, by the refusal in start or by
// abandon. Completions move the callback out and share `state`, so they can run after the Transfer
// is gone.
struct WebNetwork::Transfer {
    WebNetwork* owner = nullptr;  // a transfer never outlives its network
    std::string url;
    std::shared_ptr<NetworkRequest::State> state;
    TextDone textDone;  // one of the two is set
    ImageDone imageDone;
    // Null until the fetch is started, and for a refused link; abandon reads it, so it may be
    // given only a started transfer.
    emscripten_fetch_t* fetch = nullptr;
};

WebNetwork::WebNetwork(NetworkLimits limits, Log& log, Post post)
    : limits_(limits), log_(log), post_(std::move(post)) {}

WebNetwork::~WebNetwork() {
    // abandon leaves active_ alone, so the set can be walked while what it points to is freed.
    for (Transfer* transfer : active_) abandon(transfer);
}

void WebNetwork::abandon(Transfer* transfer) {
    // The id is read from the fetch, so the abort has to come before the close that frees it.
    pelloria_fetch_abort(transfer->fetch->id);
    closeFetch(transfer->fetch);
    delete transfer;
}

NetworkRequest WebNetwork::loadText(std::string url, TextDone done) {
    // The empty image callback marks this as a text load: onSuccess and finish choose their branch
    // by whether textDone is set.
    return start(std::move(url), std::move(done), {});
}

NetworkRequest WebNetwork::loadImage(std::string url, ImageDone done) {
    return start(std::move(url), {}, std::move(done));
}

NetworkRequest WebNetwork::start(std::string url, TextDone textDone, ImageDone imageDone) {
    auto* transfer = new Transfer{.owner = this,
                                  .url = std::move(url),
                                  .state = std::make_shared<NetworkRequest::State>(),
                                  .textDone = std::move(textDone),
                                  .imageDone = std::move(imageDone)};
    // Shares the state before anything can end the transfer, so the caller's request stays valid
    // even when the link is refused below.
    NetworkRequest request(transfer->state);
    if (classifyLink(transfer->url) != LinkKind::Web) {
        // A refusal reaches the caller like any other failure, through a posted nullopt. The
        // transfer is not in active_ yet and has no fetch, so a plain delete is enough.
        finish(*transfer, "refused: only http and https are fetched");
        delete transfer;
        return request;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Keeps the whole body in fetch->data, which onSuccess reads.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // count() gives a bare number, which the fetch takes as milliseconds.
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.totalTimeout.count());
    attr.userData = transfer;
    attr.onsuccess = &WebNetwork::onSuccess;
    attr.onerror = &WebNetwork::onError;
    attr.onprogress = &WebNetwork::onProgress;
    // Entered before the fetch starts, so each handler finds the transfer in the set when it
    // erases it.
    active_.insert(transfer);
    transfer->fetch = emscripten_fetch(&attr, transfer->url.c_str());
    return request;
}

void WebNetwork::onSuccess(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    WebNetwork* network = transfer->owner;
    network->active_.erase(transfer);
    std::string failure;
    if (fetch->status < 200 || fetch->status > 299)
        failure = "HTTP " + std::to_string(fetch->status);
    else if (static_cast<std::int64_t>(fetch->numBytes) > network->limits_.maxBytes)
        failure = "larger than " + std::to_string(network->limits_.maxBytes) + " bytes";
    if (failure.empty() && transfer->textDone) {
        // Copied, because closeFetch below frees the fetch's memory while the posted work still
        // needs the text.
        std::string body(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        // `mutable` lets the work move the body on to `done`; a const capture would be copied.
        network->post_([state = transfer->state, done = std::move(transfer->textDone),
                        body = std::move(body)]() mutable {
            // Set for a cancelled request too: finished means that the load is over, not that
            // `done` was called.
            state->finished = true;
            if (!state->cancelled) done(std::move(body));
        });
    } else if (failure.empty()) {
        // Decoded straight from the fetch's memory, within this handler, so the bytes need no
        // copy; only the decoded image goes into the post.
        auto decoded =
            decodeImage(std::string_view(fetch->data, static_cast<std::size_t>(fetch->numBytes)),
                        network->limits_.maxImagePixels);
        if (auto* reason = std::get_if<std::string>(&decoded)) {
            failure = *reason;
        } else {
            network->post_([state = transfer->state, done = std::move(transfer->imageDone),
                            image = std::move(std::get<Image>(decoded))]() mutable {
                state->finished = true;
                if (!state->cancelled) done(std::move(image));
            });
        }
    }
    // Comes after both branches because a decoding failure is known only then. imageDone is moved
    // away only on success, so finish still has it to call.
    if (!failure.empty()) network->finish(*transfer, failure);
    closeFetch(fetch);
    delete transfer;
}

void WebNetwork::onError(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    WebNetwork* network = transfer->owner;
    network->active_.erase(transfer);
    // Status 0 means that no HTTP response came; a missing page gives "HTTP 404".
    network->finish(*transfer, fetch->status == 0 ? "failed or timed out"
                                                  : "HTTP " + std::to_string(fetch->status));
    closeFetch(fetch);
    delete transfer;
}

void WebNetwork::onProgress(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    WebNetwork* network = transfer->owner;
    // The end of what has arrived so far: 500 bytes at offset 600 make 1100, over a cap of 1000.
    // The announced total is 0 when the server gives no length, which passes the test, so only the
    // arrived bytes count then.
    const auto received = static_cast<std::int64_t>(fetch->dataOffset + fetch->numBytes);
    const auto announced = static_cast<std::int64_t>(fetch->totalBytes);
    // A cancel does not stop the fetch by itself; it is noticed here, at the next progress event.
    const bool cancelled = transfer->state->cancelled;
    if (!cancelled && received <= network->limits_.maxBytes &&
        announced <= network->limits_.maxBytes)
        return;
    // Too large (announced or arrived) or no longer wanted: stopped here, no further callback.
    network->active_.erase(transfer);
    // Before abandon, which deletes the transfer. For a cancelled one this only marks the state
    // finished: finish neither logs it nor calls `done`.
    network->finish(*transfer,
                    cancelled
                        ? std::string("cancelled")
                        : "larger than " + std::to_string(network->limits_.maxBytes) + " bytes");
    abandon(transfer);
}

// The reason goes to the log alone; the caller gets nullopt. The callback is moved out, so this
// may run once per transfer.
void WebNetwork::finish(Transfer& transfer, std::string failure) {
    if (!transfer.state->cancelled) log_.failure("network", transfer.url + ": " + failure);
    if (transfer.textDone) {
        post_([state = transfer.state, done = std::move(transfer.textDone)] {
            state->finished = true;
            if (!state->cancelled) done(std::nullopt);
        });
    } else {
        post_([state = transfer.state, done = std::move(transfer.imageDone)] {
            state->finished = true;
            if (!state->cancelled) done(std::nullopt);
        });
    }
}

}  // namespace engine
