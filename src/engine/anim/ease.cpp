/*
 * Maps tween progress to eased progress, one polynomial per curve, with input outside 0..1 clamped
 * first. The result itself may leave 0..1 on the Back curves.
 */
#include "engine/anim/ease.h"

namespace engine {

namespace {
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
}  // namespace

double applyEase(Ease ease, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return -t * (t - 2);
        case Ease::QuadInOut:
            return t < 0.5 ? 2 * t * t : -2 * t * t + 4 * t - 1;
        case Ease::BackIn:
            return t * t * ((kBack + 1) * t - kBack);
        // u runs from -1 to 0, mirroring BackIn: t = 0.5 gives about 1.088, past the end value.
        case Ease::BackOut: {
            double u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::BackInOut: {
            double u = t * 2;
            if (u < 1) return 0.5 * (u * u * ((kBackInOut + 1) * u - kBackInOut));
            // Shifts the second half to -1..0, so it ends at exactly 1.
            u -= 2;
            return 0.5 * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
        }
    }
    return t;
}

}  // namespace engine
