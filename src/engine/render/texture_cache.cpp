/*
 * Looks up sprites by artwork address and quantised scale, drawing the missing ones at once or
 * through workers. A raster drawn by a worker is tracked by a future in its entry and a pointer in
 * ahead_, until place() moves it into the sprite. Byte counts are adjusted as entries change and
 * recounted in endFrame(), which then sheds old entries and advances the frame number. That
 * number, stamped on an entry at each request, is what shields the current frame's sprites from
 * eviction.
 */
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/display/artwork_bounds.h"

namespace engine {

// The sign is dropped, so mirrored artwork shares a raster: 1.5 and -1.5 both give 6144.
std::int64_t TextureCache::quantise(double scale) {
    return static_cast<std::int64_t>(std::llround(std::fabs(scale) * 4096.0));
}

std::size_t TextureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.artwork);
    h ^= std::hash<std::int64_t>()(k.qx) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<std::int64_t>()(k.qy) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// The key holds the artwork's address, so the artwork must outlive its entry. The returned
// reference stays good while other entries come in, but the entry may be shed once a later frame
// goes by without requesting it, so ask again each frame.
Sprite& TextureCache::artwork(const ArtworkDef& artwork, double scaleX, double scaleY,
                              bool ladder) {
    const Key key{&artwork, quantise(scaleX), quantise(scaleY)};
    auto it = entries_.find(key);
    const std::uint64_t swapRevision = artwork.swap ? artwork.swap->revision : 0;
    const double sx = static_cast<double>(key.qx) / 4096.0,
                 sy = static_cast<double>(key.qy) / 4096.0;
    if (it != entries_.end()) {
        Entry& entry = it->second;
        entry.lastUsed = frame_;
        // Waits for the worker if need be. The revision is compared afterwards, because the
        // colours may have changed again since the job was handed over.
        finishAhead(entry.sprite);  // asked for ahead: here it is needed now
        if (entry.swapRevision == swapRevision) {
            ++stats_.hits;
            return entry.sprite;
        }
        // Its colours were swapped since: drawn again in place, so the old pixels go at once.
        ++stats_.misses;
        // The old size comes off before redrawing, while it can still be read. The sprite's size
        // may have changed since it was last counted, so the subtraction stops at zero instead of
        // wrapping round.
        stats_.bytes -= std::min(stats_.bytes, entry.sprite.bytes());
        if (entry.ladder) stats_.ladderBytes -= std::min(stats_.ladderBytes, entry.sprite.bytes());
        entry.sprite.redraw(artwork, sx, sy);
        entry.swapRevision = swapRevision;
        stats_.bytes += entry.sprite.bytes();
        if (entry.ladder) stats_.ladderBytes += entry.sprite.bytes();
        return entry.sprite;
    }
    ++stats_.misses;
    Entry entry{.sprite = Sprite(artwork, sx, sy),
                .lastUsed = frame_,
                .swapRevision = swapRevision,
                .ladder = ladder,
                .ahead = {},
                .source = &artwork};
    stats_.bytes += entry.sprite.bytes();
    if (ladder) stats_.ladderBytes += entry.sprite.bytes();
    auto [inserted, ok] = entries_.emplace(key, std::move(entry));
    (void)ok;
    stats_.entries = entries_.size();
    return inserted->second.sprite;
}

TextureCache::Ahead TextureCache::artworkAhead(const ArtworkDef& artwork, double scaleX,
                                               double scaleY, RasterWorkers& workers, bool ladder) {
    const Key key{&artwork, quantise(scaleX), quantise(scaleY)};
    const std::uint64_t swapRevision = artwork.swap ? artwork.swap->revision : 0;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& entry = it->second;
        entry.lastUsed = frame_;
        // An entry still being drawn is returned as it is, whatever its revision, so that a second
        // job does not replace the pending future. A later request compares the revision again.
        if (entry.ahead.valid() || entry.swapRevision == swapRevision) {
            ++stats_.hits;
            return {.sprite = entry.sprite, .ready = !entry.ahead.valid()};
        }
        // Its colours were swapped since: drawn again, the old pixels shown until then.
        ++stats_.misses;
        entry.swapRevision = swapRevision;
        entry.source = &artwork;
        // The old raster's size serves as the estimate for its successor. Both count against the
        // budget until place() swaps them, as both are then in memory.
        entry.aheadBytes = entry.sprite.bytes();
        aheadBytes_ += entry.aheadBytes;
        entry.ahead = workers.rasterize(artwork, entry.sprite.scaleX(), entry.sprite.scaleY());
        ahead_.push_back(&entry);
        return {.sprite = entry.sprite, .ready = false};
    }
    ++stats_.misses;
    const double sx = static_cast<double>(key.qx) / 4096.0,
                 sy = static_cast<double>(key.qy) / 4096.0;
    // The raster's size foreseen from the artwork's ink, as the rasteriser caps it.
    const Rect ink = artworkInkBounds(artwork);
    const auto side = [](double units, double scale) -> std::size_t {
        const double pixels = std::ceil(units * scale) + 2;
        return pixels < kMaxRasterSide ? static_cast<std::size_t>(std::max(pixels, 0.0))
                                       : kMaxRasterSide;
    };
    // Four bytes a pixel, with two spare pixels a side: ink of 100 x 50 units at scale 2 foresees
    // 202 * 102 * 4 = 82416 bytes.
    const std::size_t foreseen = ink.empty() ? 0 : side(ink.w, sx) * side(ink.h, sy) * 4;
    // Must come before the entry is created: a new entry has lastUsed 0 and no pending future, so
    // eviction could shed it straight away.
    makeRoom(foreseen);
    Entry& entry = entries_[key];
    entry.sprite = Sprite(Raster{}, sx, sy);  // empty, at the scale its raster will have
    entry.lastUsed = frame_;
    entry.swapRevision = swapRevision;
    entry.ladder = ladder;
    entry.source = &artwork;
    entry.aheadBytes = foreseen;
    aheadBytes_ += foreseen;
    entry.ahead = workers.rasterize(artwork, sx, sy);
    // The pointer stays good because eviction passes over entries with a pending future.
    ahead_.push_back(&entry);
    stats_.entries = entries_.size();
    return {.sprite = entry.sprite, .ready = false};
}

// Counts rasters still being drawn as well as the new one. With a budget of 16 MiB, 14 held, 1
// pending and 3 asked for, the total of 18 is over, and old entries are shed until it is 12 or
// less.
void TextureCache::makeRoom(std::size_t bytes) {
    if (stats_.bytes + aheadBytes_ + bytes <= budget_) return;
    const auto any = [](const Entry&) { return true; };
    evict(budget_, any, aheadBytes_ + bytes);
}

// Swaps the foreseen size for the real one. Taking the result leaves the future invalid, which is
// what marks the entry as ready and open to eviction again.
void TextureCache::place(Entry& entry) {
    aheadBytes_ -= std::min(aheadBytes_, std::exchange(entry.aheadBytes, 0));
    stats_.bytes -= std::min(stats_.bytes, entry.sprite.bytes());
    entry.sprite.reset(entry.ahead.get(), entry.sprite.scaleX(), entry.sprite.scaleY(),
                       entry.source);
    stats_.bytes += entry.sprite.bytes();
}

void TextureCache::finishAhead() {
    // Entries are nodes of the map: their addresses hold while others come in.
    for (Entry* entry : ahead_) place(*entry);
    ahead_.clear();
}

// Finds the entry by its sprite's address, so it takes the very reference the cache handed out,
// not a copy.
void TextureCache::finishAhead(Sprite& sprite) {
    auto it = std::find_if(ahead_.begin(), ahead_.end(),
                           [&sprite](const Entry* entry) { return &entry->sprite == &sprite; });
    if (it == ahead_.end()) return;
    Entry* entry = *it;
    ahead_.erase(it);
    place(*entry);
}

bool TextureCache::aheadDone() const {
    // A wait of zero seconds merely polls the future.
    for (const Entry* entry : ahead_)
        if (entry->ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
    return true;
}

bool TextureCache::aheadDone(const Sprite& sprite) const {
    auto it = std::find_if(ahead_.begin(), ahead_.end(),
                           [&sprite](const Entry* entry) { return &entry->sprite == &sprite; });
    return it == ahead_.end() ||
           (*it)->ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void TextureCache::endFrame() {
    // For a GPU renderer textures are created lazily on first draw and rasters dropped once
    // uploaded, so recount what the entries hold now.
    std::size_t bytes = 0, ladderBytes = 0;
    for (const auto& [key, entry] : entries_) {
        bytes += entry.sprite.bytes();
        if (entry.ladder) ladderBytes += entry.sprite.bytes();
    }
    stats_.bytes = bytes;
    stats_.ladderBytes = ladderBytes;
    // The ladder goes first, since what it sheds also lowers the total tested next. With a budget
    // of 16 MiB, its share is 4 and it is cut to 3.
    if (ladderBytes > budget_ / 4) evict(budget_ / 4, [](const Entry& e) { return e.ladder; });
    if (stats_.bytes > budget_) evict(budget_, [](const Entry&) { return true; });
    // Comes after eviction, so that sprites used in the frame just ending still count as current.
    ++frame_;
}

template <class Select>
void TextureCache::evict(std::size_t limit, Select select, std::size_t coming) {
    order_.clear();
    std::size_t selected = coming;
    for (const auto& [key, entry] : entries_) {
        // Entries of this frame or still being drawn add to the total but are not candidates, so
        // the result can stay above the target.
        if (!select(entry)) continue;
        selected += entry.sprite.bytes();
        if (entry.lastUsed < frame_ && !entry.ahead.valid())
            order_.emplace_back(entry.lastUsed, key);
    }
    std::sort(order_.begin(), order_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Shed down to three quarters of the limit so that eviction does not run every frame.
    const std::size_t target = limit / 4 * 3;
    // Works from copied keys, since erasing while walking the map itself would invalidate the
    // iterator in use.
    for (const auto& [lastUsed, key] : order_) {
        if (selected <= target) break;
        auto it = entries_.find(key);
        const std::size_t bytes = it->second.sprite.bytes();
        selected -= std::min(selected, bytes);
        stats_.bytes -= std::min(stats_.bytes, bytes);
        if (it->second.ladder) stats_.ladderBytes -= std::min(stats_.ladderBytes, bytes);
        entries_.erase(it);
        ++stats_.evictions;
    }
    stats_.entries = entries_.size();
}

void TextureCache::fitScreen(int width, int height, int screens) {
    if (fixedBudget_) return;
    const std::size_t screen = static_cast<std::size_t>(std::max(width, 0)) *
                               static_cast<std::size_t>(std::max(height, 0)) * 4;
    // At 1280 x 800 a screen takes 4096000 bytes: four screens stay below the default of 16777216,
    // which then applies, while five raise the budget to 20480000. A smaller budget takes effect
    // at the next eviction check.
    budget_ = std::max(kDefaultBudget, screen * static_cast<std::size_t>(std::max(screens, 0)));
}

void TextureCache::releaseTextures() {
    for (auto& [key, entry] : entries_) entry.sprite.releaseTexture();
}

// The pointers in ahead_ refer to entries, so both go together. Sprite references handed out
// earlier are no longer good, while the budget, the frame number and the hit, miss and eviction
// counts carry on.
void TextureCache::clear() {
    ahead_.clear();
    aheadBytes_ = 0;
    entries_.clear();
    stats_.entries = 0;
    stats_.bytes = 0;
    stats_.ladderBytes = 0;
}

}  // namespace engine
