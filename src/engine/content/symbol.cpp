/*
 * Answers what a layer looks like, and which label holds, at a given frame, from the keyframes and
 * labels alone, without keeping anything between calls.
 */
#include "engine/content/symbol.h"

#include <algorithm>

namespace engine {

namespace {

double eased(EaseKind kind, double t) {
    switch (kind) {
        case EaseKind::None:
            return 0;
        case EaseKind::Linear:
            return t;
        case EaseKind::QuadIn:
            return t * t;
        case EaseKind::QuadOut:
            return t * (2 - t);
        case EaseKind::QuadInOut:
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

PlacementState LayerDef::stateAt(int frame) const {
    if (keys.empty()) return {};
    // The last key at or before the frame, and the one after it.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) ++i;
    const Keyframe& key = keys[i];
    // Past the last key, on or before a key, or without a tween, the key's state holds unchanged.
    if (i + 1 >= keys.size() || frame <= key.frame || key.tween == EaseKind::None) return key.state;
    const Keyframe& next = keys[i + 1];
    // Keys at frames 1 and 11 with x 0 and 100 under QuadIn: frame 6 gives 0.5, eased to 0.25, so
    // x is 25.
    double t = eased(key.tween, static_cast<double>(frame - key.frame) / (next.frame - key.frame));
    PlacementState s;
    s.x = mix(key.state.x, next.state.x, t);
    s.y = mix(key.state.y, next.state.y, t);
    s.scaleX = mix(key.state.scaleX, next.state.scaleX, t);
    s.scaleY = mix(key.state.scaleY, next.state.scaleY, t);
    // Mixed as a plain number, so 350 to 10 turns back through 180.
    s.rotation = mix(key.state.rotation, next.state.rotation, t);
    s.alpha = mix(key.state.alpha, next.state.alpha, t);
    // Cannot be blended, so it changes only at the next key.
    s.visible = key.state.visible;
    return s;
}

std::string SymbolDef::labelAt(int frame) const {
    const std::string* best = nullptr;
    int bestFrame = 0;
    for (const auto& [label, at] : labels) {
        // Strictly later wins, so of two labels on one frame the first by name is kept.
        if (at <= frame && at > bestFrame) {
            best = &label;
            bestFrame = at;
        }
    }
    return best ? *best : std::string();
}

}  // namespace engine
