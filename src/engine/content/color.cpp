/*
 * Reads the hex digits into one number, then rearranges it by digit count so that alpha comes out
 * on top.
 */
#include "engine/content/color.h"

namespace engine {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Argb> parseColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // At most eight digits of 4 bits each are shifted in, which just fill 32 bits.
    Argb v = 0;
    for (char c : hex) {
        int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        v = v << 4 | static_cast<Argb>(d);
    }
    if (hex.size() == 3) {
        Argb r = v >> 8 & 0xF, g = v >> 4 & 0xF, b = v & 0xF;
        // Times 0x11 repeats a digit: "#f80" becomes 0xFFFF8800.
        return 0xFF000000u | (r * 0x11) << 16 | (g * 0x11) << 8 | b * 0x11;
    }
    if (hex.size() == 6) return 0xFF000000u | v;
    // "#11223380" becomes 0x80112233.
    return (v & 0xFF) << 24 | v >> 8;  // rrggbbaa -> aarrggbb
}

}  // namespace engine
