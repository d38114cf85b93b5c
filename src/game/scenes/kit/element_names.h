#pragma once
// Numbers carried by instance names: "cat_3" carries 3, "item_14" 14, the zone "over_2_5" 2
// (its step) and 5 (its index). A name without such a number carries none: "maskZone" matches
// nothing.

#include <optional>
#include <string_view>

namespace game {

// The decimal number right after the first underscore.
std::optional<int> numberInName(std::string_view name);
// The decimal number right after the second underscore ("over_2_5" gives 5).
std::optional<int> secondNumberInName(std::string_view name);

}  // namespace game
