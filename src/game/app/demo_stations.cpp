#include "game/app/demo_stations.h"

#include "game/scenes/hair_demo.h"
#include "game/scenes/makeup_demo.h"
#include "game/scenes/spa_demo.h"

namespace game {

// One line per station that has a script.
namespace {
constexpr StationDemo kStationDemos[] = {
    {"Spa", &demoSpa},
    {"Hair", &demoHair},
    {"Makeup", &demoMakeup},
};
}  // namespace

std::span<const StationDemo> stationDemos() {
    return kStationDemos;
}

}  // namespace game
