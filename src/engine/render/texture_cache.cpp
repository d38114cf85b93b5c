#include "engine/render/texture_cache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {

std::int64_t TextureCache::quantise(double scale) {
    return static_cast<std::int64_t>(std::llround(std::fabs(scale) * 4096.0));
}

std::size_t TextureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.artwork);
    h ^= std::hash<std::int64_t>()(k.qx) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<std::int64_t>()(k.qy) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

Sprite& TextureCache::artwork(const ArtworkDef& artwork, double scaleX, double scaleY) {
    const Key key{&artwork, quantise(scaleX), quantise(scaleY)};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        ++stats_.hits;
        it->second.lastUsed = frame_;
        finishAhead(it->second.sprite);  // asked for ahead: here it is needed now
        return it->second.sprite;
    }
    ++stats_.misses;
    const double sx = static_cast<double>(key.qx) / 4096.0,
                 sy = static_cast<double>(key.qy) / 4096.0;
    Entry entry{
        .sprite = Sprite(rasterize(artwork, sx, sy), sx, sy), .lastUsed = frame_, .ahead = {}};
    stats_.bytes += entry.sprite.bytes();
    auto [inserted, ok] = entries_.emplace(key, std::move(entry));
    (void)ok;
    stats_.entries = entries_.size();
    return inserted->second.sprite;
}

TextureCache::Ahead TextureCache::artworkAhead(const ArtworkDef& artwork, double scaleX,
                                               double scaleY, RasterWorkers& workers) {
    const Key key{&artwork, quantise(scaleX), quantise(scaleY)};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        ++stats_.hits;
        it->second.lastUsed = frame_;
        return {.sprite = it->second.sprite, .ready = !it->second.ahead.valid()};
    }
    ++stats_.misses;
    const double sx = static_cast<double>(key.qx) / 4096.0,
                 sy = static_cast<double>(key.qy) / 4096.0;
    Entry& entry = entries_[key];
    entry.sprite = Sprite(Raster{}, sx, sy);  // empty, at the scale its raster will have
    entry.lastUsed = frame_;
    entry.ahead = workers.rasterize(artwork, sx, sy);
    ahead_.push_back(&entry);
    stats_.entries = entries_.size();
    return {.sprite = entry.sprite, .ready = false};
}

void TextureCache::finishAhead() {
    // Entries are nodes of the map: their addresses hold while others come in.
    for (Entry* entry : ahead_) {
        entry->sprite.reset(entry->ahead.get(), entry->sprite.scaleX(), entry->sprite.scaleY());
        stats_.bytes += entry->sprite.bytes();
    }
    ahead_.clear();
}

void TextureCache::finishAhead(Sprite& sprite) {
    auto it = std::find_if(ahead_.begin(), ahead_.end(),
                           [&sprite](const Entry* entry) { return &entry->sprite == &sprite; });
    if (it == ahead_.end()) return;
    Entry* entry = *it;
    ahead_.erase(it);
    entry->sprite.reset(entry->ahead.get(), entry->sprite.scaleX(), entry->sprite.scaleY());
    stats_.bytes += entry->sprite.bytes();
}

bool TextureCache::aheadDone() const {
    for (const Entry* entry : ahead_)
        if (entry->ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
    return true;
}

void TextureCache::endFrame() {
    // Textures are created lazily on first draw, so recount what the entries hold now.
    std::size_t bytes = 0;
    for (const auto& [key, entry] : entries_) bytes += entry.sprite.bytes();
    stats_.bytes = bytes;
    if (bytes > budget_) evict();
    ++frame_;
}

void TextureCache::evict() {
    std::vector<std::pair<std::uint64_t, Key>> order;
    order.reserve(entries_.size());
    for (const auto& [key, entry] : entries_)
        if (entry.lastUsed < frame_) order.emplace_back(entry.lastUsed, key);
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Shed down to three quarters of the budget so that eviction does not run every frame.
    const std::size_t target = budget_ / 4 * 3;
    for (const auto& [lastUsed, key] : order) {
        if (stats_.bytes <= target) break;
        auto it = entries_.find(key);
        stats_.bytes -= std::min(stats_.bytes, it->second.sprite.bytes());
        entries_.erase(it);
        ++stats_.evictions;
    }
    stats_.entries = entries_.size();
}

void TextureCache::releaseTextures() {
    for (auto& [key, entry] : entries_) entry.sprite.releaseTexture();
}

void TextureCache::clear() {
    ahead_.clear();
    entries_.clear();
    stats_.entries = 0;
    stats_.bytes = 0;
}

}  // namespace engine
