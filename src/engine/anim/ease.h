#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).

namespace engine {

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, BackIn, BackOut, BackInOut };

// Back curves use the standard overshoot s = 1.70158 (BackInOut: s * 1.525 at both ends).
double applyEase(Ease ease, double t);

}  // namespace engine
