/*
 * Bounds-checked access to the step flags of a visit; the sum reads through the getter, so both
 * share one rule for bad indexes.
 */
#include "game/scenes/kit/step_flags.h"

namespace game {

void StepFlags::set(int index) {
    if (index >= 0 && index < size()) entries_[static_cast<std::size_t>(index)] = 1;
}

int StepFlags::operator[](int index) const {
    return index >= 0 && index < size() ? entries_[static_cast<std::size_t>(index)] : 0;
}

// A negative first starts at 0, so sum(-2, 1) adds entries 0 and 1. An empty range such as 0..-1
// gives 0.
int StepFlags::sum(int first, int last) const {
    int total = 0;
    for (int i = first < 0 ? 0 : first; i <= last && i < size(); ++i) total += (*this)[i];
    return total;
}

}  // namespace game
