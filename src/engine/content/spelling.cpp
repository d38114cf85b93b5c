/*
 * Counts the single-character edits between two names and keeps the nearest acceptable candidate
 * for a hint, which stays empty when none came close enough.
 */
#include "engine/content/spelling.h"

#include <algorithm>
#include <vector>

namespace engine {

int editDistance(std::string_view a, std::string_view b) {
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // One row of the table is enough: `diagonal` holds the value above and to the left,
        // already overwritten in the row.
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            int up = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

void Suggestion::consider(std::string_view candidate) {
    // Cheap rejection first: content may hold thousands of names.
    std::size_t longer = std::max(word_.size(), candidate.size());
    std::size_t shorter = std::min(word_.size(), candidate.size());
    // The distance is at least the difference in length, so this candidate could not win.
    if (longer - shorter >= static_cast<std::size_t>(bestDistance_)) return;
    int d = editDistance(word_, candidate);
    // Half the letters changed is another word, not a typo ("x" for "y").
    if (d < bestDistance_ && static_cast<std::size_t>(d) * 2 <= longer) {
        // For "fil", "fill" passes with 1 edit in 4 letters; a later candidate equally near does
        // not replace it.
        bestDistance_ = d;
        best_ = std::string(candidate);
    }
}

std::string Suggestion::hint() const {
    if (best_.empty()) return "";
    return "; did you mean \"" + best_ + "\"?";
}

}  // namespace engine
