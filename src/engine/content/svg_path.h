#pragma once
// SVG path data ("M0 0 C 20 -30 60 -30 80 0 Z") normalised to absolute moves, lines, cubics and
// closes: relative commands resolved, H and V made lines, S, Q and T made cubics, arcs split into
// cubics of at most a quarter turn each.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/symbol.h"

namespace engine {

struct PathSyntaxError {
    std::size_t position = 0;  // 0-based character index into the path data
    std::string message;
};

// Appends the normalised commands of `data` to `out`; on error, `out` is left as it was.
std::optional<PathSyntaxError> parseSvgPath(std::string_view data, std::vector<PathOp>& out);

// Appends the elliptical arc from (x1, y1) to (x2, y2) as SVG's "A" command draws it.
void appendArc(double x1, double y1, double rx, double ry, double rotationDegrees, bool largeArc,
               bool sweep, double x2, double y2, std::vector<PathOp>& out);

}  // namespace engine
