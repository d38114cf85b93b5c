#pragma once
// Rasters of authored artwork, one per (artwork, device scale), kept across frames and scene
// visits within a memory budget: on a software canvas the rasters themselves are what is held,
// for a GPU renderer their textures (the raster dropped once uploaded). An entry shed from the
// budget is drawn again from its artwork when it is next needed. Scales are quantised finely enough
// (1/4096) that a cached raster is blitted 1:1. The rasters of a scale animation's ladder are held
// to a quarter of the budget, so that a pop-up growing over many steps does not push out the
// rasters of the screen at rest.

#include <cstddef>
#include <cstdint>
#include <future>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/symbol.h"
#include "engine/render/raster_workers.h"
#include "engine/render/sprite.h"

namespace engine {

struct TextureCacheStats {
    std::size_t entries = 0;
    std::size_t bytes = 0;
    std::size_t ladderBytes = 0;  // of those, the rasters of scale animations
    std::uint64_t hits = 0;
    std::uint64_t misses = 0;  // rasterisations
    std::uint64_t evictions = 0;
};

class TextureCache {
  public:
    // Memory (rasters and textures) above which the least recently used entries are dropped,
    // never those of this frame. A floor for small screens: at 1280 x 800 and above the
    // renderer sizes it to the screen.
    static constexpr std::size_t kDefaultBudget = 16u << 20;

    // The raster of `artwork` at (|scaleX|, |scaleY|) device pixels per unit, rasterised on the
    // first request and again after its colour swap changed. Never null; an empty sprite when the
    // artwork draws nothing at this scale. `ladder` marks a step of a scale animation (held to its
    // share of the budget).
    Sprite& artwork(const ArtworkDef& artwork, double scaleX, double scaleY, bool ladder = false);
    // The same entry, but a first request hands the rasterisation to `workers` and returns at
    // once with `ready` false: the sprite stays empty until finishAhead(), which waits for every
    // rasterisation started so. Requests for it meanwhile get the same entry, still not ready.
    struct Ahead {
        Sprite& sprite;
        bool ready;
    };
    Ahead artworkAhead(const ArtworkDef& artwork, double scaleX, double scaleY,
                       RasterWorkers& workers, bool ladder = false);
    void finishAhead();
    // The same for one sprite; nothing when it is not being drawn.
    void finishAhead(Sprite& sprite);
    // True when finishAhead() would not wait.
    bool aheadDone() const;
    // True when finishAhead(sprite) would not wait.
    bool aheadDone(const Sprite& sprite) const;

    // Marks the end of a frame: entries used after this count as used in the next one, and the
    // cache sheds its oldest entries while it is over budget.
    void endFrame();
    // Drops every texture but keeps the rasters (the renderer lost its textures).
    void releaseTextures();
    void clear();
    // A fixed budget, kept whatever the screen.
    void setBudget(std::size_t budgetBytes) { budget_ = budgetBytes, fixedBudget_ = true; }
    // Sizes the budget to `screens` screens of width x height pixels (at least the default),
    // unless a fixed one was set.
    void fitScreen(int width, int height, int screens);
    std::size_t budget() const { return budget_; }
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
        bool ladder = false;
        std::future<Raster> ahead;           // valid while its raster is being drawn
        const ArtworkDef* source = nullptr;  // what it draws, once drawn ahead
        std::size_t aheadBytes = 0;          // the raster's size foreseen while it is drawn
    };

    // Sheds entries not used this frame, least recently used first, while the entries that
    // `select` accepts, with `coming` bytes still to come, hold more than `limit` bytes (down to
    // three quarters of it).
    template <class Select>
    void evict(std::size_t limit, Select select, std::size_t coming = 0);
    // Makes room within the budget for a raster of about `bytes` about to be drawn, so that a
    // new screen's rasters replace the oldest ones rather than pile onto them.
    void makeRoom(std::size_t bytes);
    // Files the raster drawn ahead for `entry`, waiting for it if need be.
    void place(Entry& entry);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::vector<std::pair<std::uint64_t, Key>> order_;  // eviction's scratch, reused
    std::size_t budget_ = kDefaultBudget;
    bool fixedBudget_ = false;
    std::vector<Entry*> ahead_;   // entries whose rasters are being drawn
    std::size_t aheadBytes_ = 0;  // their sizes foreseen
    std::uint64_t frame_ = 1;
    TextureCacheStats stats_;
};

}  // namespace engine
