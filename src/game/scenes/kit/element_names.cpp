/*
 * Reads a number out of an instance name by skipping a given count of underscores and parsing the
 * digits that follow.
 */
#include "game/scenes/kit/element_names.h"

#include <charconv>

namespace game {

namespace {

// For "over_2_5" and two underscores, `at` becomes 5, then 7, where the 5 is read.
std::optional<int> numberAfter(std::string_view name, int underscores) {
    std::size_t at = 0;
    for (int i = 0; i < underscores; ++i) {
        at = name.find('_', at);
        if (at == std::string_view::npos) return std::nullopt;
        ++at;
    }
    int value = 0;
    const char* first = name.data() + at;
    const char* last = name.data() + name.size();
    auto [end, error] = std::from_chars(first, last, value);
    // Text after the digits is ignored, so "item_14b" gives 14; no digits, or a number too large
    // for int, gives none.
    if (error != std::errc() || end == first) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> numberInName(std::string_view name) {
    return numberAfter(name, 1);
}

std::optional<int> secondNumberInName(std::string_view name) {
    return numberAfter(name, 2);
}

}  // namespace game
