#pragma once
// Rasters of authored artwork, one per (artwork, device scale), kept across frames and scene
// visits. Scales are quantised finely enough (1/4096) that a cached raster is blitted 1:1.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/content/symbol.h"
#include "engine/render/sprite.h"

namespace engine {

struct TextureCacheStats {
    std::size_t entries = 0;
    std::size_t bytes = 0;
    std::uint64_t hits = 0;
    std::uint64_t misses = 0;  // rasterisations
    std::uint64_t evictions = 0;
};

class TextureCache {
  public:
    // Memory above which the least recently used rasters are dropped (not those of this frame).
    explicit TextureCache(std::size_t budgetBytes = 256u << 20) : budget_(budgetBytes) {}

    // The raster of `artwork` at (|scaleX|, |scaleY|) device pixels per unit, rasterised on the
    // first request and again after its colour swap changed. Never null; an empty sprite when the
    // artwork draws nothing at this scale.
    Sprite& artwork(const ArtworkDef& artwork, double scaleX, double scaleY);

    // Marks the end of a frame: entries used after this count as used in the next one, and the
    // cache sheds its oldest entries while it is over budget.
    void endFrame();
    // Drops every texture but keeps the rasters (the renderer lost its textures).
    void releaseTextures();
    void clear();
    const TextureCacheStats& stats() const { return stats_; }

    static std::int64_t quantise(double scale);

  private:
    struct Key {
        const ArtworkDef* artwork;
        std::int64_t qx, qy;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Sprite sprite;
        std::uint64_t lastUsed = 0;
        std::uint64_t swapRevision = 0;  // of the artwork's colour swap when it was drawn
    };

    void evict();

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::size_t budget_;
    std::uint64_t frame_ = 1;
    TextureCacheStats stats_;
};

}  // namespace engine
