#pragma once
// The step flags of one scene visit (`stepsUsed`): 0/1 entries, all 0 when the scene is built,
// set by the scene's rules and never cleared. Indexes come from instance names and step
// counters, so an index outside the array reads 0 and setting it changes nothing.

#include <vector>

namespace game {

class StepFlags {
  public:
    explicit StepFlags(int count) : entries_(count > 0 ? static_cast<std::size_t>(count) : 0, 0) {}

    // Entry `index` becomes 1; an index outside the array is ignored.
    void set(int index);
    // 0 or 1; 0 outside the array.
    int operator[](int index) const;
    // The sum of entries first..last (both included); indexes outside the array count 0.
    int sum(int first, int last) const;
    int size() const { return static_cast<int>(entries_.size()); }

  private:
    std::vector<int> entries_;
};

}  // namespace game
