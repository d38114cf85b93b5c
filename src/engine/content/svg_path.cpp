/*
 * Reads SVG path data in one pass from left to right and appends absolute commands straight to the
 * caller's list. The reader's loop settles which command letter is in force, then one step reads
 * that command's arguments, emits its output and moves the current point. Relative coordinates,
 * smooth curves and closes all depend on that point and on the control point remembered from the
 * step before, so steps must run in order. The first error stops the reading, and the entry point
 * then cuts the list back to its earlier length. Arcs are worked out apart, from their two end
 * points alone.
 */
#include "engine/content/svg_path.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace engine {

namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == ',';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

class PathReader {
  public:
    PathReader(std::string_view data, std::vector<PathOp>& out) : s_(data), out_(out) {}

    // The whole of `text` as a number; false when out of range.
    static bool toDouble(std::string_view text, double& v) {
#if defined(__EMSCRIPTEN__)
        // The browser's libc++ has no floating-point from_chars; strtod reads the same syntax
        // (the text is already checked), in the C locale a page runs in.
        const std::string copy(text);
        // strtod needs a terminated string, which a string_view does not promise, hence the copy.
        // It reports overflow as infinity, so the result is also checked for being finite.
        char* end = nullptr;
        v = std::strtod(copy.c_str(), &end);
        return end == copy.c_str() + copy.size() && std::isfinite(v);
#else
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        return ec == std::errc() && end == text.data() + text.size();
#endif
    }

    std::optional<PathSyntaxError> run() {
        char command = 0;
        skipSeparators();
        while (i_ < s_.size()) {
            char c = s_[i_];
            // Compares with `start_` and not with zero, because the caller's list may already hold
            // other commands. A successful move always appends one, so this can fail only at the
            // first command.
            if (out_.size() == start_ && c != 'M' && c != 'm')
                return fail("path data must start with M or m");
            if (isCommand(c)) {
                command = c;
                ++i_;
            } else if (command == 'Z' || command == 'z') {
                // Z takes no arguments, so repeating it for stray text would consume nothing and
                // the loop would not end.
                return fail(std::string("unexpected '") + c + "' after Z");
            } else if (command == 'M') {
                // "M0 0 10 10" is thus a move to (0, 0) and a line to (10, 10). Other letters
                // simply stay in force, and an unknown character fails in the step as a missing
                // number.
                command = 'L';  // coordinates after a move are lines
            } else if (command == 'm') {
                command = 'l';
            }
            if (!step(command)) return error_;
            skipSeparators();
        }
        return std::nullopt;
    }

  private:
    static bool isCommand(char c) {
        switch (c) {
            case 'M':
            case 'm':
            case 'L':
            case 'l':
            case 'H':
            case 'h':
            case 'V':
            case 'v':
            case 'C':
            case 'c':
            case 'S':
            case 's':
            case 'Q':
            case 'q':
            case 'T':
            case 't':
            case 'A':
            case 'a':
            case 'Z':
            case 'z':
                return true;
            default:
                return false;
        }
    }

    std::optional<PathSyntaxError> fail(std::string message) {
        // `i_` still stands at the start of the item that could not be read, since number() and
        // flag() advance it only on success.
        error_ = PathSyntaxError{.position = i_, .message = std::move(message)};
        return error_;
    }

    void skipSeparators() {
        while (i_ < s_.size() && isSeparator(s_[i_])) ++i_;
    }

    // SVG number: sign? (digits ("." digits?)? | "." digits) (("e"|"E") sign? digits)?
    bool number(double& v) {
        skipSeparators();
        // `j` looks ahead while `i_` stays put. The number ends at the first character that cannot
        // continue it, so "10-5" reads as 10 and -5, and "1.5.5" as 1.5 and .5.
        std::size_t from = i_, j = i_;
        if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
        // Counts digits on both sides of the point: "5." and ".5" are numbers, a lone "." or "-"
        // is not.
        std::size_t digits = 0;
        while (j < s_.size() && isDigit(s_[j])) ++j, ++digits;
        if (j < s_.size() && s_[j] == '.') {
            ++j;
            while (j < s_.size() && isDigit(s_[j])) ++j, ++digits;
        }
        if (digits == 0) {
            fail("expected a number");
            return false;
        }
        if (j < s_.size() && (s_[j] == 'e' || s_[j] == 'E')) {
            // The exponent is taken only when a digit follows; otherwise the number ends before
            // the "e", which is left for the next read.
            std::size_t k = j + 1;
            if (k < s_.size() && (s_[k] == '+' || s_[k] == '-')) ++k;
            if (k < s_.size() && isDigit(s_[k])) {
                while (k < s_.size() && isDigit(s_[k])) ++k;
                j = k;
            }
        }
        // from_chars refuses a leading plus sign, though the path syntax allows one.
        std::size_t parseFrom = s_[from] == '+' ? from + 1 : from;
        if (!toDouble(s_.substr(parseFrom, j - parseFrom), v) || !std::isfinite(v)) {
            fail("number out of range");
            return false;
        }
        i_ = j;
        return true;
    }

    // Arc flags are one character each and may be written without separators ("a5 5 0 0110 10").
    bool flag(bool& v) {
        skipSeparators();
        if (i_ < s_.size() && (s_[i_] == '0' || s_[i_] == '1')) {
            v = s_[i_] == '1';
            ++i_;
            return true;
        }
        fail("expected an arc flag, 0 or 1");
        return false;
    }

    bool point(bool relative, double& x, double& y) {
        if (!number(x) || !number(y)) return false;
        // The current point moves only when a whole command is emitted, so every point of a
        // relative curve is measured from the curve's start, not from the point before it.
        if (relative) x += cx_, y += cy_;
        return true;
    }

    void move(double x, double y) {
        out_.push_back(PathOp{.kind = PathOp::Kind::Move, .x = x, .y = y});
        // A move also starts a new subpath, the place a later Z returns to.
        cx_ = sx_ = x;
        cy_ = sy_ = y;
    }
    void line(double x, double y) {
        out_.push_back(PathOp{.kind = PathOp::Kind::Line, .x = x, .y = y});
        cx_ = x;
        cy_ = y;
    }
    void cubic(double c1x, double c1y, double c2x, double c2y, double x, double y) {
        out_.push_back(PathOp{.kind = PathOp::Kind::Cubic,
                              .x = x,
                              .y = y,
                              .c1x = c1x,
                              .c1y = c1y,
                              .c2x = c2x,
                              .c2y = c2y});
        cx_ = x;
        cy_ = y;
    }

    // One command's worth of arguments; `command` is the letter in force.
    bool step(char command) {
        // Lower-case letters follow the upper-case ones in ASCII, and only command letters get
        // here.
        bool rel = command >= 'a';
        char up = static_cast<char>(rel ? command - ('a' - 'A') : command);
        double x, y, x1, y1, x2, y2;
        // Reflection points for S and T: the previous command's last control point, if it was
        // of the same family, else the current point.
        double refCx = cx_, refCy = cy_, refQx = cx_, refQy = cy_;
        // Mirrors the control point through the current point: with the pen at (10, 0) and the
        // last control at (8, 5), the next curve starts towards (12, -5), which keeps the join
        // smooth.
        if (lastFamily_ == 'C') refCx = 2 * cx_ - lastCx_, refCy = 2 * cy_ - lastCy_;
        if (lastFamily_ == 'Q') refQx = 2 * cx_ - lastQx_, refQy = 2 * cy_ - lastQy_;
        // Stays 0 for anything but a curve, so that an S or T after a line, move, arc or close
        // starts from the current point instead of an old control point.
        char family = 0;
        switch (up) {
            case 'M':
                if (!point(rel, x, y)) return false;
                move(x, y);
                break;
            case 'L':
                if (!point(rel, x, y)) return false;
                line(x, y);
                break;
            case 'H':
                if (!number(x)) return false;
                line(rel ? cx_ + x : x, cy_);
                break;
            case 'V':
                if (!number(y)) return false;
                line(cx_, rel ? cy_ + y : y);
                break;
            case 'C':
                if (!point(rel, x1, y1) || !point(rel, x2, y2) || !point(rel, x, y)) return false;
                cubic(x1, y1, x2, y2, x, y);
                lastCx_ = x2, lastCy_ = y2, family = 'C';
                break;
            case 'S':
                if (!point(rel, x2, y2) || !point(rel, x, y)) return false;
                cubic(refCx, refCy, x2, y2, x, y);
                lastCx_ = x2, lastCy_ = y2, family = 'C';
                break;
            case 'Q':
                if (!point(rel, x1, y1) || !point(rel, x, y)) return false;
                quad(x1, y1, x, y);
                family = 'Q';
                break;
            case 'T':
                if (!point(rel, x, y)) return false;
                // quad() stores this reflected point as the new control, so a run of T commands
                // reflects each one in turn.
                quad(refQx, refQy, x, y);
                family = 'Q';
                break;
            case 'A': {
                double rx, ry, rotation;
                bool large, sweep;
                if (!number(rx) || !number(ry) || !number(rotation) || !flag(large) ||
                    !flag(sweep) || !point(rel, x, y))
                    return false;
                appendArc(cx_, cy_, rx, ry, rotation, large, sweep, x, y, out_);
                // appendArc() knows nothing of the reader's state, so the current point is moved
                // here, even when the arc added no command.
                cx_ = x;
                cy_ = y;
                break;
            }
            case 'Z':
                out_.push_back(PathOp{.kind = PathOp::Kind::Close, .x = sx_, .y = sy_});
                // Drawing may go on after a close without a move: "M1 1 L5 1 Z l2 0" ends at (3,
                // 1).
                cx_ = sx_;
                cy_ = sy_;
                break;
        }
        lastFamily_ = family;
        return true;
    }

    void quad(double qx, double qy, double x, double y) {
        // The same curve as a cubic: each control lies two thirds of the way from its end point to
        // the quadratic's control. From (0, 0) by (3, 6) to (6, 0) they are (2, 4) and (4, 4).
        cubic(cx_ + 2.0 / 3.0 * (qx - cx_), cy_ + 2.0 / 3.0 * (qy - cy_), x + 2.0 / 3.0 * (qx - x),
              y + 2.0 / 3.0 * (qy - y), x, y);
        // T must reflect the quadratic's own control, not the cubic's derived ones.
        lastQx_ = qx;
        lastQy_ = qy;
    }

    std::string_view s_;
    std::vector<PathOp>& out_;
    std::size_t start_ = out_.size();
    std::size_t i_ = 0;
    double cx_ = 0, cy_ = 0;  // current point
    double sx_ = 0, sy_ = 0;  // start of the current subpath
    char lastFamily_ = 0;     // 'C' after C/S, 'Q' after Q/T
    double lastCx_ = 0, lastCy_ = 0, lastQx_ = 0, lastQy_ = 0;
    std::optional<PathSyntaxError> error_;
};

}  // namespace

std::optional<PathSyntaxError> parseSvgPath(std::string_view data, std::vector<PathOp>& out) {
    std::size_t before = out.size();
    auto error = PathReader(data, out).run();
    if (error) out.resize(before);
    return error;
}

// The endpoint-to-centre conversion of the SVG implementation notes, then one cubic per quarter
// turn or less, each with control arms of 4/3 tan(angle / 4).
void appendArc(double x1, double y1, double rx, double ry, double rotationDegrees, bool largeArc,
               bool sweep, double x2, double y2, std::vector<PathOp>& out) {
    // An arc that ends where it starts draws nothing; its centre would be undetermined.
    if (x1 == x2 && y1 == y2) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    // A flat ellipse has no curve to follow, and the divisions below need radii other than zero.
    if (rx == 0 || ry == 0) {
        out.push_back(PathOp{.kind = PathOp::Kind::Line, .x = x2, .y = y2});
        return;
    }
    const double pi = std::numbers::pi;
    double phi = rotationDegrees * pi / 180;
    double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
    // Half the chord, turned into the ellipse's own axes, so that the rotation can be ignored
    // until the centre is turned back.
    double x1p = cosPhi * dx + sinPhi * dy;
    double y1p = -sinPhi * dx + cosPhi * dy;
    double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    // Above 1 the ellipse is too small to reach both ends, and is enlarged until it just does:
    // ends 20 apart with radii of 5 give 4, so both radii double to 10.
    if (lambda > 1) {
        double k = std::sqrt(lambda);
        rx *= k;
        ry *= k;
    }
    double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    // After such an enlargement `num` is zero but for rounding; a slightly negative one must not
    // reach the square root. The centre then lies midway between the ends.
    double coef = den > 0 && num > 0 ? std::sqrt(num / den) : 0;
    // Two ellipses pass through both ends; the flags choose the centre by this sign. From (10, 0)
    // to (0, 10) with radii of 10, only `sweep` set, `coef` is 1 and the centre (0, 0).
    if (largeArc == sweep) coef = -coef;
    double cxp = coef * rx * y1p / ry;
    double cyp = -coef * ry * x1p / rx;
    double cx = cosPhi * cxp - sinPhi * cyp + (x1 + x2) / 2;
    double cy = sinPhi * cxp + cosPhi * cyp + (y1 + y2) / 2;

    // Signed angle from u to v, between minus and plus half a turn.
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
    double vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
    double theta = angle(1, 0, ux, uy);
    double delta = angle(ux, uy, vx, vy);
    // Adds or removes a full turn so that the sign follows `sweep`. A quarter turn of pi/2 with
    // `sweep` off becomes -3pi/2, the long way round.
    if (!sweep && delta > 0) delta -= 2 * pi;
    if (sweep && delta < 0) delta += 2 * pi;

    // Coordinates near the limits of a double overflow on the way; such an arc is drawn straight.
    if (!std::isfinite(delta) || !std::isfinite(theta) || !std::isfinite(cx) ||
        !std::isfinite(cy)) {
        out.push_back(PathOp{.kind = PathOp::Kind::Line, .x = x2, .y = y2});
        return;
    }
    // The small allowance keeps rounding from splitting an exact quarter turn in two, and the
    // minimum of 1 keeps the division below valid.
    int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (pi / 2) - 1e-9)));
    double step = delta / segments;
    // Negative when the arc runs backwards, which turns the tangents below to the direction of
    // travel.
    double arm = 4.0 / 3.0 * std::tan(step / 4);
    auto at = [&](double a, double& px, double& py) {
        px = cx + rx * std::cos(a) * cosPhi - ry * std::sin(a) * sinPhi;
        py = cy + rx * std::cos(a) * sinPhi + ry * std::sin(a) * cosPhi;
    };
    // Derivative of at() by the angle; its length already includes the radii, so `arm` needs no
    // further scaling.
    auto tangent = [&](double a, double& tx, double& ty) {
        tx = -rx * std::sin(a) * cosPhi - ry * std::cos(a) * sinPhi;
        ty = -rx * std::sin(a) * sinPhi + ry * std::cos(a) * cosPhi;
    };
    for (int i = 0; i < segments; ++i) {
        double a1 = theta + i * step, a2 = a1 + step;
        double p1x, p1y, p2x, p2y, t1x, t1y, t2x, t2y;
        at(a1, p1x, p1y);
        at(a2, p2x, p2y);
        tangent(a1, t1x, t1y);
        tangent(a2, t2x, t2y);
        // Ends exactly on the requested point, where the next command starts, free of rounding.
        if (i == segments - 1) p2x = x2, p2y = y2;
        out.push_back(PathOp{.kind = PathOp::Kind::Cubic,
                             .x = p2x,
                             .y = p2y,
                             .c1x = p1x + arm * t1x,
                             .c1y = p1y + arm * t1y,
                             .c2x = p2x - arm * t2x,
                             .c2y = p2y - arm * t2y});
    }
}

}  // namespace engine
