/*
 * Holds the fixed table that ties each station's label to its screen, host frame, kit row, demo
 * and strip place. Lookups scan it in row order and hand out pointers into it, which stay valid
 * for the whole run because the table is static. An unknown label or frame gives null, so callers
 * must check.
 */
#include "game/app/stations.h"

#include <algorithm>

#include "game/scenes/cleaning.h"
#include "game/scenes/cleaning_demo.h"
#include "game/scenes/dressup.h"
#include "game/scenes/dressup_demo.h"
#include "game/scenes/hair.h"
#include "game/scenes/hair_demo.h"
#include "game/scenes/kit/salon_rows.h"
#include "game/scenes/makeup.h"
#include "game/scenes/makeup_demo.h"
#include "game/scenes/nail.h"
#include "game/scenes/nail_demo.h"
#include "game/scenes/spa.h"
#include "game/scenes/spa_demo.h"

namespace game {

namespace {

// clang-format off
constexpr Station kStations[] = {
    // label       symbol      frame  kit row              screen                           expectations          demo      strip
    {"Cleaning",  "Cleaning",  4,     &salon_rows::kCleaning, &makeScreen<Cleaning>,        &addCleaningExpectations, &demoCleaning, 5},
    {"Spa",       "Spa",       5,     &salon_rows::kSpa,   &makeScreen<Spa>,                &addSpaExpectations,  &demoSpa,  2},
    {"Hair",      "Hair",      6,     &salon_rows::kHair,  &makeScreen<Hair>,               &addHairExpectations, &demoHair, 4},
    {"Makeup",    "Makeup",    7,     &salon_rows::kMakeup, &makeScreen<Makeup>,            &addMakeupExpectations, &demoMakeup, 1},
    {"Nails",     "Nail",      8,     &salon_rows::kNails, &makeScreen<Nail>,               &addNailExpectations, &demoNails, 3},
    {"Dressup",   "Dressup",   9,     &salon_rows::kDressup, &makeScreen<Dressup>,           &addDressupExpectations, &demoDressup, 0},
};
// clang-format on

}  // namespace

std::span<const Station> stations() {
    return kStations;
}

// Sorts pointers and leaves the table itself in frame order. The places give Dressup, Makeup, Spa,
// Nails, Hair, Cleaning; stations sharing a place would keep their table order.
std::vector<const Station*> stationsOnStrip() {
    std::vector<const Station*> out;
    for (const Station& station : kStations) out.push_back(&station);
    std::stable_sort(out.begin(), out.end(), [](const Station* a, const Station* b) {
        return a->stripPlace < b->stripPlace;
    });
    return out;
}

// The match is exact and on the label, not the symbol: "Nails" finds its row, "Nail" gives null.
const Station* stationByLabel(std::string_view label) {
    for (const Station& station : kStations)
        if (station.label == label) return &station;
    return nullptr;
}

// The rows cover frames 4 to 9; 5 gives the Spa, 3 gives null.
const Station* stationAtFrame(int frame) {
    for (const Station& station : kStations)
        if (station.hostFrame == frame) return &station;
    return nullptr;
}

// A station without a kit row has no control named for it, so the common name is used.
std::string_view backControlOf(const Station& station) {
    return station.salon ? station.salon->leave.backControl : std::string_view("mcBackMeniu");
}

}  // namespace game
