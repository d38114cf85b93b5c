#pragma once
// The data model of authored content: what the content library loads and what clips,
// the rasteriser and the content check read. Plain data; no behaviour beyond lookups.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// 0xAARRGGBB, straight (not premultiplied) alpha.
using Argb = std::uint32_t;

struct GradientStop {
    double offset = 0;  // 0..1
    Argb color = 0xFF000000;
};

struct Paint {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    Argb color = 0xFF000000;                // Solid
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Linear: from (x1,y1) to (x2,y2)
    double cx = 0, cy = 0, r = 0;           // Radial: centre and radius
    std::vector<GradientStop> stops = {};   // Linear, Radial
};

// One path command in absolute coordinates; SVG path data is normalised to these on load
// (relative commands resolved, H/V/S/Q/T/A converted to lines and cubics).
struct PathOp {
    enum class Kind { Move, Line, Cubic, Close };
    Kind kind = Kind::Move;
    double x = 0, y = 0;                        // end point
    double c1x = 0, c1y = 0, c2x = 0, c2y = 0;  // Cubic control points
};

// One authored shape: a filled and/or stroked path, or a line of text.
struct ShapeDef {
    std::vector<PathOp> path;  // empty for text
    Paint fill;
    Paint stroke;
    double strokeWidth = 0;
    // Text: drawn with the content font when `text` is not empty.
    std::string text;
    double textX = 0, textY = 0;  // baseline anchor
    double fontSize = 32;
    bool bold = true;
    enum class Align { Left, Center, Right } align = Align::Center;
};

// Colours replaced while artwork is rasterised: a colour whose RGB is a pair's `from` is drawn
// with the pair's `to`, keeping the artwork's own alpha. Every change bumps `revision`, so that
// rasters drawn before it are drawn again.
struct ColorSwap {
    struct Pair {
        Argb from = 0, to = 0;  // RGB only; the alpha bytes are ignored
    };
    std::vector<Pair> pairs;
    std::uint64_t revision = 0;

    Argb apply(Argb color) const {
        for (const Pair& p : pairs) {
            if (((color ^ p.from) & 0xFFFFFF) == 0) return (color & 0xFF000000) | (p.to & 0xFFFFFF);
        }
        return color;
    }
};

// A named set of colours that artwork is drawn in, with tones that replace them together: the
// art uses the first tone's colours, one per entry, and showing another tone swaps each for the
// colour of the same entry in that tone.
struct PaletteDef {
    struct Tone {
        std::string name;
        std::vector<Argb> colors;  // one per entry, opaque
    };
    std::string name;
    std::vector<std::string> entries;
    std::vector<Tone> tones;  // at least one
    std::string file;
    int line = 0;
};

// A group of shapes drawn together: the unit the rasteriser caches (per scale).
struct ArtworkDef {
    std::vector<ShapeDef> shapes;
    // Set by the library on artwork that uses a palette's colours: the swap of the tones shown.
    const ColorSwap* swap = nullptr;
};

// The transform and look of one placement at one keyframe.
struct PlacementState {
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees, clockwise
    double alpha = 1;
    bool visible = true;
    bool operator==(const PlacementState&) const = default;
};

enum class EaseKind { None, Linear, QuadIn, QuadOut, QuadInOut };

struct Keyframe {
    int frame = 1;  // counted from 1
    PlacementState state = {};
    // How the frames between this key and the next are filled: None holds this key's state.
    EaseKind tween = EaseKind::None;
};

// A layer holds one instance (a named or anonymous placement of a symbol) or a piece of inline
// artwork, present from its first to its last frame. Layers are drawn in order, the first lowest.
struct LayerDef {
    std::string name;    // instance name; may be empty
    std::string symbol;  // symbol placed; empty for inline artwork
    int artwork = -1;    // index into SymbolDef::artworks for inline artwork
    int firstFrame = 1;
    int lastFrame = 1;           // inclusive
    std::vector<Keyframe> keys;  // at least one, sorted by frame, the first at firstFrame
    // Where this layer was declared, for messages: "content/spa.json:120".
    std::string origin;

    // The state at a frame, interpolated between keys; the frame must lie in the layer's span.
    PlacementState stateAt(int frame) const;
    bool presentAt(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
};

struct SymbolDef {
    std::string name;
    std::string boundClass;  // C++ type built for each instance; empty for a plain clip
    std::string file;        // the content file that defined it
    int frameCount = 1;
    std::map<std::string, int> labels;  // label -> frame
    std::vector<ArtworkDef> artworks;
    std::vector<LayerDef> layers;
    bool cacheAsBitmap = false;
    // false: instances take no pointer input, neither they nor their children (hints, decoration
    // that must not keep a finger from what lies under it).
    bool takesInput = true;
    // Frames on which the timeline stops when it enters them, as an authored stop would.
    std::vector<int> stopFrames;

    bool stopsAt(int frame) const {
        for (int f : stopFrames) {
            if (f == frame) return true;
        }
        return false;
    }
    std::optional<int> frameOfLabel(const std::string& label) const {
        auto it = labels.find(label);
        if (it == labels.end()) return std::nullopt;
        return it->second;
    }
    // The label in force at a frame: the nearest label at or before it, empty if none.
    std::string labelAt(int frame) const;
};

}  // namespace engine
