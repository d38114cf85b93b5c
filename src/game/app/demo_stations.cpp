#include "game/app/demo_stations.h"

#include <array>

namespace game {

// One line per station that has a script.
namespace {
constexpr std::array<StationDemo, 0> kStationDemos{};
}  // namespace

std::span<const StationDemo> stationDemos() { return kStationDemos; }

}  // namespace game
