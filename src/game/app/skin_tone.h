#pragma once
// The baby's skin tone: the child picks it by tapping the baby on the title, and it is
// remembered across runs. The tones are the content's palette "skin"; showing one swaps the
// colours of every drawing of the baby, in every station, without reading the content again.

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/library.h"

namespace game {

class GameContext;

inline constexpr std::string_view kSkinPalette = "skin";
inline constexpr std::string_view kFamilyStore = "family";
inline constexpr std::string_view kSkinToneKey = "skinTone";

// The stored tone when it is a tone of the palette; the first tone (0) for anything else: no
// store, nothing stored, or a value that is not one of the tones' numbers.
int storedSkinTone(GameContext& context);
// Shows the stored tone; called once when the host is built.
void showStoredSkinTone(GameContext& context);
// Shows the tone after the one shown (the last wraps to the first) and stores it. Returns the
// tone now shown.
int showNextSkinTone(GameContext& context);
// The tone shown, and its name ("" without the palette).
int shownSkinTone(const GameContext& context);
std::string shownSkinToneName(const GameContext& context);

// A content problem when the palette the code shows is missing.
void checkSkinPalette(const engine::Library& library,
                      std::vector<engine::ContentProblem>& problems);

}  // namespace game
