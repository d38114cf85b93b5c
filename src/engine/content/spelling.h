#pragma once
// Suggestions for misspelt names in content messages ("did you mean "fill"?").

#include <string>
#include <string_view>

namespace engine {

// Levenshtein distance: insertions, deletions and substitutions of one character.
int editDistance(std::string_view a, std::string_view b);

// Collects the candidate nearest to `word`, close enough to be a likely typo.
class Suggestion {
  public:
    explicit Suggestion(std::string_view word) : word_(word) {}
    void consider(std::string_view candidate);
    // " did you mean "best"?" or empty.
    std::string hint() const;

  private:
    std::string_view word_;
    std::string best_;
    int bestDistance_ = 3;
};

}  // namespace engine
