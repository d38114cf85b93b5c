/*
 * Sounds are loaded, started and watched here for a backend that pulls the mixer, and the state
 * behind it sits in one shared Core. play() starts a channel and logs it, and onEnd() adds a watch
 * for its end. Once a render has reported ended channels, the backend calls postEndNotices() on
 * the frame loop or requestEndNotices() from another thread. Both ways lead to Core::deliver(),
 * which runs the notice and then silences a successor nobody took over. Stopping a channel drops
 * its watch, so a notice already on its way finds nothing to run.
 */
#include "engine/audio/mixed_audio.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

#include "engine/audio/sound_decoder.h"

namespace engine {

MixedAudio::MixedAudio(AudioHooks hooks) : core_(std::make_shared<Core>(std::move(hooks))) {
    // The end notices call post without testing it, while reportFailure is tested before use and
    // may be empty.
    assert(core_->hooks.post && "Audio needs a post function: pass the runtime's post");
}

MixedAudio::~MixedAudio() = default;

std::shared_ptr<const SoundAsset> MixedAudio::load(const std::string& path) {
    return decodeSoundFile(path, std::filesystem::path(path).stem().string(),
                           core_->hooks.reportFailure);
}

std::shared_ptr<const SoundAsset> MixedAudio::loadByName(const std::string& dir,
                                                         const std::string& name) {
    const std::filesystem::path base(dir);
    // The order decides: with both files present the .ogg is used, and a failed decode of it does
    // not fall back to the .wav.
    for (const char* extension : {".ogg", ".wav"}) {
        const std::filesystem::path file = base / (name + extension);
        std::error_code error;
        // The error_code overload keeps this from throwing; a path that cannot be examined counts
        // as absent.
        if (std::filesystem::is_regular_file(file, error))
            return decodeSoundFile(file.string(), name, core_->hooks.reportFailure);
    }
    reportFailure("sound", (base / name).string() + ": neither .ogg nor .wav exists");
    return nullptr;
}

std::optional<ChannelId> MixedAudio::play(const SoundAsset& asset, int startMs, int loops,
                                          std::optional<ThenPlay> then) {
    const std::optional<ChannelId> channel =
        core_->mixer.start(asset.shared_from_this(), startMs, loops, then);
    if (channel) {
        std::vector<SoundStart>& started = core_->started;
        // Erasing at the front shifts the whole log, a cost paid once it is full.
        if (started.size() >= kStartedLogLimit) started.erase(started.begin());
        started.push_back({.asset = asset.name(),
                           .startMs = std::max(startMs, 0),
                           .loops = std::max(loops, 1),
                           .channel = *channel});
    }
    return channel;
}

void MixedAudio::stop(ChannelId channel) {
    core_->mixer.stop(channel);
    std::erase_if(core_->watches,
                  [channel](const Watch& watch) { return watch.channel == channel; });
}

int MixedAudio::positionMs(ChannelId channel) const {
    return core_->mixer.positionMs(channel);
}

void MixedAudio::setVolume(ChannelId channel, double volume) {
    core_->mixer.setVolume(channel, volume);
}

bool MixedAudio::isActive(ChannelId channel) const {
    return core_->mixer.isActive(channel);
}

// A channel that has ended but is not yet taken still accepts a notice; an id already freed drops
// it. A second call for the same channel replaces the first notice.
void MixedAudio::onEnd(ChannelId channel, std::function<void()> notice) {
    if (!core_->mixer.awaitsEnd(channel)) return;
    for (Watch& watch : core_->watches) {
        if (watch.channel == channel) {
            watch.notice = std::move(notice);
            return;
        }
    }
    core_->watches.push_back({.channel = channel, .notice = std::move(notice)});
}

void MixedAudio::stopAll() {
    core_->mixer.stopAll();
    core_->watches.clear();
}

int MixedAudio::activeChannels() const {
    return core_->mixer.activeChannels();
}

std::vector<SoundStart> MixedAudio::takeStarted() {
    return std::exchange(core_->started, {});
}

void MixedAudio::postEndNotices() {
    const std::weak_ptr<Core> weak = core_;
    for (ChannelId channel : core_->mixer.takeEnded()) {
        const bool watched =
            std::any_of(core_->watches.begin(), core_->watches.end(),
                        [channel](const Watch& w) { return w.channel == channel; });
        // With no notice to run, nobody will answer this end by taking the successor over, so it
        // is silenced at once. A watched channel's successor plays on until deliver().
        if (!watched) {
            core_->mixer.silenceSuccessorOf(channel);
            continue;
        }
        core_->hooks.post([weak, channel] {
            if (const auto core = weak.lock()) core->deliver(channel);
        });
    }
}

void MixedAudio::requestEndNotices() {
    // exchange() returns the old value, so of several ends before the delivery the first posts and
    // the rest ride along.
    if (core_->deliveryPosted.exchange(true)) return;
    core_->hooks.post([weak = std::weak_ptr<Core>(core_)] {
        if (const auto core = weak.lock()) {
            // Cleared first: an end during the delivery below posts again.
            core->deliveryPosted = false;
            core->deliverEnded();
        }
    });
}

void MixedAudio::reportFailure(std::string_view what, std::string_view detail) const {
    if (core_->hooks.reportFailure) core_->hooks.reportFailure(what, detail);
}

void MixedAudio::Core::deliver(ChannelId channel) {
    const auto it = std::find_if(watches.begin(), watches.end(),
                                 [channel](const Watch& w) { return w.channel == channel; });
    if (it != watches.end()) {
        std::function<void()> notice = std::move(it->notice);
        // Moved out and erased before the call, because the notice may itself call onEnd() or
        // stop(), which change the vector and would invalidate the iterator.
        watches.erase(it);
        if (notice) notice();
    }
    mixer.silenceSuccessorOf(channel);
}

void MixedAudio::Core::deliverEnded() {
    for (ChannelId channel : mixer.takeEnded()) deliver(channel);
}

}  // namespace engine
