#include "engine/audio/mixer.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Rounded up, so that the position read right after a start is the start asked for.
std::size_t framesFromMs(int ms) {
    return static_cast<std::size_t>((static_cast<std::int64_t>(ms) * kMixerRate + 999) / 1000);
}

int msFromFrames(std::size_t frames) {
    return static_cast<int>(static_cast<std::int64_t>(frames) * 1000 / kMixerRate);
}

}  // namespace

std::optional<ChannelId> Mixer::start(std::shared_ptr<const SoundAsset> asset, int startMs,
                                      int loops) {
    const std::size_t startFrame = framesFromMs(std::max(startMs, 0));
    if (!asset || startFrame >= asset->frameCount()) return std::nullopt;

    std::lock_guard lock(mutex_);
    for (int i = 0; i < kChannelCount; ++i) {
        Slot& slot = slots_[(nextSlot_ + i) % kChannelCount];
        if (slot.state != State::Free) continue;
        nextSlot_ = (nextSlot_ + i + 1) % kChannelCount;
        slot.asset = std::move(asset);
        slot.id = ChannelId{++lastId_};
        slot.state = State::Playing;
        slot.startFrame = startFrame;
        slot.cursor = startFrame;
        slot.passesLeft = std::max(loops, 1);
        slot.volume = 1;
        return slot.id;
    }
    return std::nullopt;
}

void Mixer::stop(ChannelId id) {
    std::shared_ptr<const SoundAsset> released;
    std::lock_guard lock(mutex_);
    Slot* slot = find(id);
    if (!slot || slot->state == State::Free) return;
    slot->state = State::Free;
    released = std::move(slot->asset);
}

void Mixer::stopAll() {
    std::array<std::shared_ptr<const SoundAsset>, kChannelCount> released;
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kChannelCount; ++i) {
        slots_[i].state = State::Free;
        released[i] = std::move(slots_[i].asset);
    }
}

int Mixer::positionMs(ChannelId id) const {
    std::lock_guard lock(mutex_);
    const Slot* slot = find(id);
    return slot ? msFromFrames(slot->cursor) : 0;
}

void Mixer::setVolume(ChannelId id, double volume) {
    std::lock_guard lock(mutex_);
    Slot* slot = find(id);
    if (slot && slot->state == State::Playing)
        slot->volume = static_cast<float>(std::clamp(volume, 0.0, 1.0));
}

bool Mixer::isActive(ChannelId id) const {
    std::lock_guard lock(mutex_);
    const Slot* slot = find(id);
    return slot && slot->state == State::Playing;
}

bool Mixer::awaitsEnd(ChannelId id) const {
    std::lock_guard lock(mutex_);
    const Slot* slot = find(id);
    return slot && slot->state != State::Free;
}

int Mixer::activeChannels() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) {
        return slot.state == State::Playing;
    }));
}

int Mixer::render(float* out, std::size_t frames) {
    if (out) std::fill(out, out + frames * kMixerChannelsPerFrame, 0.0f);
    std::lock_guard lock(mutex_);
    int ended = 0;
    for (Slot& slot : slots_) {
        if (slot.state == State::Playing && renderSlot(slot, out, frames)) ++ended;
    }
    clock_ += static_cast<std::int64_t>(frames);
    return ended;
}

bool Mixer::renderSlot(Slot& slot, float* out, std::size_t frames) {
    const std::span<const std::int16_t> samples = slot.asset->samples();
    const std::size_t endFrame = slot.asset->frameCount();
    const float gain = slot.volume / 32768.0f;
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t take = std::min(endFrame - slot.cursor, frames - done);
        if (out) {
            float* dst = out + done * kMixerChannelsPerFrame;
            const std::int16_t* src = samples.data() + slot.cursor * kMixerChannelsPerFrame;
            for (std::size_t i = 0; i < take * kMixerChannelsPerFrame; ++i) dst[i] += src[i] * gain;
        }
        slot.cursor += take;
        done += take;
        if (slot.cursor < endFrame) break;
        if (--slot.passesLeft == 0) {
            slot.state = State::Ended;
            slot.endedAt = clock_ + static_cast<std::int64_t>(done);
            return true;
        }
        slot.cursor = slot.startFrame;
    }
    return false;
}

std::vector<ChannelId> Mixer::takeEnded() {
    std::vector<std::pair<std::int64_t, ChannelId>> ended;
    std::array<std::shared_ptr<const SoundAsset>, kChannelCount> released;
    {
        std::lock_guard lock(mutex_);
        for (int i = 0; i < kChannelCount; ++i) {
            Slot& slot = slots_[i];
            if (slot.state != State::Ended) continue;
            ended.emplace_back(slot.endedAt, slot.id);
            slot.state = State::Free;
            released[i] = std::move(slot.asset);
        }
    }
    std::stable_sort(ended.begin(), ended.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ChannelId> ids;
    ids.reserve(ended.size());
    for (const auto& entry : ended) ids.push_back(entry.second);
    return ids;
}

Mixer::Slot* Mixer::find(ChannelId id) {
    for (Slot& slot : slots_)
        if (slot.id == id && id.value != 0) return &slot;
    return nullptr;
}

const Mixer::Slot* Mixer::find(ChannelId id) const {
    for (const Slot& slot : slots_)
        if (slot.id == id && id.value != 0) return &slot;
    return nullptr;
}

}  // namespace engine
