/*
 * A slot goes from Free to Playing in start(), to Ended in render(), and back to Free through
 * takeEnded() or a stop. When a seamless channel ends, render() begins its successor in another
 * slot within the same call and marks it with its predecessor's id. A matching start() then takes
 * that successor over, or silenceSuccessorOf() or stop() frees it. Streams are decoded outside the
 * mutex and mixed under it, and the stream of a freed slot may wait as a spare for the next start.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Rounded up, so that the position read right after a start is the start asked for.
std::size_t framesFromMs(int ms) {
    // At a rate of 44100, 1 ms becomes 45 frames, which reads back as 1 ms; 44 frames would read
    // back as 0. The product is taken in 64 bits because it would overflow an int after some 48
    // seconds.
    return static_cast<std::size_t>((static_cast<std::int64_t>(ms) * kMixerRate + 999) / 1000);
}

int msFromFrames(std::size_t frames) {
    return static_cast<int>(static_cast<std::int64_t>(frames) * 1000 / kMixerRate);
}

}  // namespace

// Works in two locked steps with the decoding between them, so that render() is not held up by
// opening or filling a stream. Slots may change in that gap, which is why a slot is claimed only
// in the second step.
std::optional<ChannelId> Mixer::start(std::shared_ptr<const SoundAsset> asset, int startMs,
                                      int loops, std::optional<ThenPlay> then) {
    const std::size_t startFrame = framesFromMs(std::max(startMs, 0));
    // Refusing a start at or past the end guarantees that a pass has at least one frame to play.
    if (!asset || startFrame >= asset->frameCount()) return std::nullopt;
    loops = std::max(loops, 1);

    // Declared before the locks, so that a stream not needed after all is let go after them.
    std::shared_ptr<SoundStream> stream;
    {
        std::lock_guard lock(mutex_);
        if (const auto id = takeOver(asset, startFrame, loops)) return id;
        if (asset->isStreamed()) stream = takeSpare(asset);
    }
    if (asset->isStreamed()) {
        const std::size_t thenStart = then ? framesFromMs(std::max(then->startMs, 0)) : 0;
        const SoundStream::Plan plan{.start = startFrame,
                                     .passes = loops,
                                     .seamless = then.has_value(),
                                     .thenStart = thenStart};
        if (stream)
            stream->restart(plan);
        else
            stream = SoundStream::open(asset, plan);
        if (!stream) return std::nullopt;
        // Decoded before the slot is Playing, so the first render() has sound to mix without
        // waiting for the next fillStreams().
        stream->fill(SoundStream::kStartFrames);
    }
    std::lock_guard lock(mutex_);
    // The audio thread may have begun a successor meanwhile.
    if (const auto id = takeOver(asset, startFrame, loops)) return id;
    Slot* slot = takeFreeSlot();
    if (!slot) return std::nullopt;
    slot->asset = std::move(asset);
    slot->stream = std::move(stream);
    // Counting starts at 1, which leaves 0 to mean no channel in find(), stop() and the
    // predecessor field.
    slot->id = ChannelId{++lastId_};
    slot->state = State::Playing;
    slot->startFrame = startFrame;
    slot->cursor = startFrame;
    slot->passesLeft = loops;
    slot->loops = loops;
    slot->seamless = then.has_value();
    if (then) {
        // Held to the last frame at most: in an asset of 1000 frames, a start at 1200 becomes 999.
        // An empty pass would end at once, and render() would begin successor after successor
        // until the slots ran out.
        slot->thenStartFrame =
            std::min(framesFromMs(std::max(then->startMs, 0)), slot->asset->frameCount() - 1);
        slot->thenLoops = std::max(then->loops, 1);
    }
    // release() leaves the old value in place, and a reused slot that kept it would look like a
    // successor waiting to be taken over.
    slot->predecessor = {};
    slot->volume = 1;
    return slot->id;
}

// Assets are compared by pointer, so the same file loaded twice does not match. A successor that
// has already Ended can still be taken over; its end is then reported under the id handed out
// here.
std::optional<ChannelId> Mixer::takeOver(const std::shared_ptr<const SoundAsset>& asset,
                                         std::size_t startFrame, int loops) {
    for (Slot& slot : slots_) {
        const bool waiting = slot.predecessor.value != 0 && slot.state != State::Free;
        if (waiting && slot.asset == asset && slot.startFrame == startFrame &&
            slot.loops == loops) {
            slot.predecessor = {};
            return slot.id;
        }
    }
    return std::nullopt;
}

// Needs the lock held. The id and cursor stay, so positionMs() still answers for a stopped channel
// until its slot is reused. The caller declares its Held before the lock, so that the references
// are let go after unlocking.
Mixer::Held Mixer::release(Slot& slot) {
    slot.state = State::Free;
    return Held(this, std::move(slot.asset), std::move(slot.stream));
}

void Mixer::keepSpare(std::shared_ptr<SoundStream> stream) {
    for (const auto& spare : spares_)
        if (spare && spare->asset() == stream->asset()) return;  // one is enough
    // With all the places taken by other assets' streams, this one is not kept.
    for (auto& spare : spares_) {
        if (spare) continue;
        spare = std::move(stream);
        return;
    }
}

std::shared_ptr<SoundStream> Mixer::takeSpare(const std::shared_ptr<const SoundAsset>& asset) {
    for (auto& spare : spares_) {
        // A feeder still filling it holds a second reference: then it is not free to take.
        // The feeder lets its references go under the lock, which is held here.
        if (!spare || spare->asset() != asset || spare.use_count() != 1) continue;
        // The move empties the place for another stream.
        return std::move(spare);
    }
    return nullptr;
}

Mixer::Slot* Mixer::takeFreeSlot() {
    for (int i = 0; i < kChannelCount; ++i) {
        // With nextSlot_ at 30 and slots 30 and 31 busy, the search wraps to slot 0 and leaves
        // nextSlot_ at 1.
        Slot& slot = slots_[(nextSlot_ + i) % kChannelCount];
        if (slot.state != State::Free) continue;
        nextSlot_ = (nextSlot_ + i + 1) % kChannelCount;
        return &slot;
    }
    return nullptr;
}

void Mixer::silenceSuccessorOf(ChannelId predecessor) {
    Held released;
    std::lock_guard lock(mutex_);
    for (Slot& slot : slots_) {
        if (slot.state == State::Free || slot.predecessor.value == 0 ||
            !(slot.predecessor == predecessor))
            continue;
        slot.predecessor = {};
        released = release(slot);
        return;
    }
}

void Mixer::stop(ChannelId id) {
    std::array<Held, 2> released;
    std::lock_guard lock(mutex_);
    for (Slot& slot : slots_) {
        // The successor is looked for even when the channel itself is already Free, so a stop
        // between takeEnded() and the notice still silences it.
        if (slot.state == State::Free || id.value == 0) continue;
        // A seamless successor not yet taken over belongs to the channel that began it.
        const bool successor = slot.predecessor.value != 0 && slot.predecessor == id;
        if (!(slot.id == id) && !successor) continue;
        released[successor ? 1 : 0] = release(slot);
    }
}

void Mixer::stopAll() {
    std::array<Held, kChannelCount> released;
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kChannelCount; ++i) released[i] = release(slots_[i]);
}

int Mixer::positionMs(ChannelId id) const {
    std::lock_guard lock(mutex_);
    // The state is not checked: an ended channel reads as the asset's end, and a looping one goes
    // back to its start position with each pass.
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
    // Cleared first because the channels add to the buffer rather than write it.
    if (out) std::fill(out, out + frames * kMixerChannelsPerFrame, 0.0f);
    std::lock_guard lock(mutex_);
    int ended = 0;
    // Successors begun within this call have already played their share of it.
    std::array<bool, kChannelCount> begunHere{};
    for (int i = 0; i < kChannelCount; ++i) {
        // If slot 3 ends after 300 of 1024 frames, its successor in slot 4 plays the other 724 at
        // once. Without the mark this loop would reach slot 4 and play 1024 more.
        if (begunHere[i] || slots_[i].state != State::Playing) continue;
        Slot* slot = &slots_[i];
        std::size_t offset = 0;
        for (;;) {
            offset += renderSlot(*slot, out ? out + offset * kMixerChannelsPerFrame : nullptr,
                                 frames - offset);
            if (slot->state != State::Ended) break;
            // clock_ moves on only at the end of the call, so adding the offset gives the exact
            // frame of the end.
            slot->endedAt = clock_ + static_cast<std::int64_t>(offset);
            ++ended;
            if (!slot->seamless) break;
            // When no slot is free, the sound simply ends here.
            Slot* next = takeFreeSlot();
            if (!next) break;
            // The ended slot keeps its own reference, so the asset is not released on the audio
            // thread. A Free slot's pointers are already empty, so assigning to them releases
            // nothing either.
            next->asset = slot->asset;  // a reference count, no allocation
            // The stream already runs on into the successor's passes.
            next->stream = std::move(slot->stream);
            next->id = ChannelId{++lastId_};
            next->state = State::Playing;
            next->startFrame = slot->thenStartFrame;
            next->cursor = slot->thenStartFrame;
            next->passesLeft = slot->thenLoops;
            next->loops = slot->thenLoops;
            // The successor follows itself with the same stretch and loops, under a new id each
            // time, until it is stopped or silenced.
            next->seamless = true;
            next->thenStartFrame = slot->thenStartFrame;
            next->thenLoops = slot->thenLoops;
            next->predecessor = slot->id;
            next->volume = slot->volume;
            begunHere[static_cast<std::size_t>(next - slots_.data())] = true;
            slot = next;
        }
    }
    clock_ += static_cast<std::int64_t>(frames);
    return ended;
}

std::size_t Mixer::renderSlot(Slot& slot, float* out, std::size_t frames) {
    const std::span<const std::int16_t> samples = slot.asset->samples();
    const std::size_t endFrame = slot.asset->frameCount();
    // Brings 16-bit samples into the range -1 to 1, so -32768 at full volume becomes -1. The sum
    // of several channels may go beyond it.
    const float gain = slot.volume / 32768.0f;
    std::size_t done = 0;
    // With 1000 frames, a start at 400, the cursor at 900 and two passes left, a request for 1024
    // plays 100, goes back to 400, plays 600 and ends, returning 700.
    while (done < frames) {
        const std::size_t take = std::min(endFrame - slot.cursor, frames - done);
        float* dst = out ? out + done * kMixerChannelsPerFrame : nullptr;
        if (slot.stream) {
            // Called even with a null dst, so that the stream moves on together with the cursor.
            // It gets no word of the jump back below, since its plan already holds the passes.
            slot.stream->mix(dst, take, gain);
        } else if (dst) {
            const std::int16_t* src = samples.data() + slot.cursor * kMixerChannelsPerFrame;
            for (std::size_t i = 0; i < take * kMixerChannelsPerFrame; ++i) dst[i] += src[i] * gain;
        }
        slot.cursor += take;
        done += take;
        if (slot.cursor < endFrame) break;
        if (--slot.passesLeft == 0) {
            slot.state = State::Ended;
            return done;
        }
        slot.cursor = slot.startFrame;
    }
    return done;
}

std::vector<ChannelId> Mixer::takeEnded() {
    std::vector<std::pair<std::int64_t, ChannelId>> ended;
    std::array<Held, kChannelCount> released;
    {
        std::lock_guard lock(mutex_);
        for (int i = 0; i < kChannelCount; ++i) {
            Slot& slot = slots_[i];
            if (slot.state != State::Ended) continue;
            ended.emplace_back(slot.endedAt, slot.id);
            released[i] = release(slot);
        }
    }
    // Slots are visited by index, not by time: an end at frame 500 in slot 7 must come before one
    // at 900 in slot 2. Equal times keep slot order.
    std::stable_sort(ended.begin(), ended.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ChannelId> ids;
    ids.reserve(ended.size());
    for (const auto& entry : ended) ids.push_back(entry.second);
    return ids;
}

void Mixer::fillStreams(std::size_t frames) {
    // Copies of the pointers, so that the decoding runs without the mutex; a stream stopped
    // meanwhile and not kept as a spare is let go here, off the audio thread.
    std::array<std::shared_ptr<SoundStream>, kChannelCount> streams;
    {
        std::lock_guard lock(mutex_);
        for (int i = 0; i < kChannelCount; ++i)
            if (slots_[i].state == State::Playing) streams[i] = slots_[i].stream;
    }
    for (const auto& stream : streams)
        if (stream) stream->fill(frames);
    // Let go under the lock, so that a start taking a spare (which looks for other references
    // under it) finds the feeder done with it.
    std::lock_guard lock(mutex_);
    // Reset by hand, because the array is declared before the lock and would otherwise drop its
    // references after unlocking.
    for (auto& stream : streams) stream.reset();
}

// May return a Free slot whose old id still matches, so callers that need a live channel check the
// state. Lock held.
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
