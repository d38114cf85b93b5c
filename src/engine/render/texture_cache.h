#pragma once
// Rasters of authored artwork, one per (artwork, device scale), kept across frames and scene
// visits. Scales are quantised finely enough (1/4096) that a cached raster is blitted 1:1.

#include <cstddef>
#include <cstdint>
#include <future>
#include <unordered_map>
#include <vector>

#include "engine/content/symbol.h"
#include "engine/render/raster_workers.h"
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
    // first request. Never null; an empty sprite when the artwork draws nothing at this scale.
    Sprite& artwork(const ArtworkDef& artwork, double scaleX, double scaleY);
    // The same entry, but a first request hands the rasterisation to `workers` and returns at
    // once with `ready` false: the sprite stays empty until finishAhead(), which waits for every
    // rasterisation started so. Requests for it meanwhile get the same entry, still not ready.
    struct Ahead {
        Sprite& sprite;
        bool ready;
    };
    Ahead artworkAhead(const ArtworkDef& artwork, double scaleX, double scaleY,
                       RasterWorkers& workers);
    void finishAhead();
    // The same for one sprite; nothing when it is not being drawn.
    void finishAhead(Sprite& sprite);
    // True when finishAhead() would not wait.
    bool aheadDone() const;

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
        std::future<Raster> ahead;  // valid while its raster is being drawn
    };

    void evict();

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::vector<Entry*> ahead_;  // entries whose rasters are being drawn
    std::size_t budget_;
    std::uint64_t frame_ = 1;
    TextureCacheStats stats_;
};

}  // namespace engine
