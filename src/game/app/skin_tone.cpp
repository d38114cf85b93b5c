/*
 * Keeps the shown skin tone and the stored one in step. The library holds the tone on show, and
 * the store holds its number for the next run. Start-up goes from store to library, while a tap
 * steps the library's tone first and then writes it back. Without content or its palette, lookups
 * fall back to tone 0 or an empty name.
 */
#include "game/app/skin_tone.h"

#include <cmath>
#include <variant>

#include "engine/device/store.h"
#include "game/app/game_context.h"

namespace game {

namespace {

int toneCount(const engine::Library* library) {
    const engine::PaletteDef* palette = library ? library->palette(kSkinPalette) : nullptr;
    return palette ? static_cast<int>(palette->tones.size()) : 0;
}

}  // namespace

int storedSkinTone(GameContext& context) {
    engine::Store* store = context.devices().store;
    if (!store) return 0;
    const engine::StoreData data = store->read(kFamilyStore);
    auto it = data.find(kSkinToneKey);
    if (it == data.end()) return 0;
    const double* value = std::get_if<double>(&it->second);
    const int count = toneCount(context.runtime().findContent());
    // The store keeps numbers as doubles, so only a finite whole number below the tone count
    // passes. With three tones, 2 is accepted while 2.5, -1 and 3 give 0.
    if (!value || !std::isfinite(*value) || *value != std::floor(*value) || *value < 0 ||
        *value >= count) {
        return 0;
    }
    return static_cast<int>(*value);
}

void showStoredSkinTone(GameContext& context) {
    engine::Library* library = context.runtime().findContent();
    if (library) library->showPaletteTone(kSkinPalette, storedSkinTone(context));
}

int showNextSkinTone(GameContext& context) {
    engine::Library* library = context.runtime().findContent();
    const int count = toneCount(library);
    // A missing library or palette also counts 0, so this return guards both the pointer and the
    // remainder below.
    if (count == 0) return 0;
    // With three tones, 1 leads to 2 and 2 leads back to 0.
    const int next = (library->paletteTone(kSkinPalette) + 1) % count;
    library->showPaletteTone(kSkinPalette, next);
    if (engine::Store* store = context.devices().store) {
        // The whole store is read first so that its other keys survive the write. A failed write
        // is reported, but the new tone stays on show.
        engine::StoreData data = store->read(kFamilyStore);
        data[std::string(kSkinToneKey)] = static_cast<double>(next);
        if (auto error = store->write(kFamilyStore, data)) context.reportFailure("store", *error);
    }
    return next;
}

int shownSkinTone(const GameContext& context) {
    const engine::Library* library = context.runtime().findContent();
    return library ? library->paletteTone(kSkinPalette) : 0;
}

std::string shownSkinToneName(const GameContext& context) {
    const engine::Library* library = context.runtime().findContent();
    const engine::PaletteDef* palette = library ? library->palette(kSkinPalette) : nullptr;
    if (!palette) return "";
    return palette->tones[static_cast<std::size_t>(shownSkinTone(context))].name;
}

void checkSkinPalette(const engine::Library& library,
                      std::vector<engine::ContentProblem>& problems) {
    if (library.palette(kSkinPalette)) return;
    problems.push_back(engine::ContentProblem{
        .file = library.directory(),
        .line = 0,
        .symbol = "",
        .field = "palettes",
        .message = "no palette \"skin\": the baby's skin tones, which the title switches"});
}

}  // namespace game
