#pragma once
// Colours as the content writes them: "#rgb", "#rrggbb" or "#rrggbbaa".

#include <optional>
#include <string_view>

#include "engine/content/symbol.h"

namespace engine {

// The colour as 0xAARRGGBB (alpha 0xFF unless given), or none when the text is not one of the
// forms.
std::optional<Argb> parseColor(std::string_view text);

}  // namespace engine
