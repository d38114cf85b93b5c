#pragma once
// The content check behind `pelloria --check-content`: loads the content, checks every
// reference and bound class, and what the game's code expects to find in it.

#include <ostream>
#include <string>
#include <vector>

#include "engine/content/library.h"

namespace engine {

// Names the code looks up in one symbol, declared by the game where it binds its screens.
// Every field but `symbol` may be left out: {.symbol = "Main", .minFrames = 2}.
struct ContentExpectation {
    std::string symbol{};
    // Instance paths below the symbol, "exitPop/yes": an instance "exitPop" on some frame of the
    // symbol, whose own symbol has an instance "yes" on some frame.
    std::vector<std::string> instancePaths{};
    std::vector<std::string> labels{};  // frame labels of the symbol itself
    int minFrames = 0;                  // the highest frame number the code goes to; 0: any
};

// Appends a problem for every expectation the library does not meet. When the library already
// has problems, pass `libraryBroken`: an expected symbol that is missing is then taken to be
// lost to one of them and not reported again.
void checkExpectations(const Library& library, const std::vector<ContentExpectation>& expectations,
                       std::vector<ContentProblem>& problems, bool libraryBroken = false);

// Loads the content folder `dir`, checks it, the bound classes against `classes` and the
// expectations; prints every problem to `err`, one per line. Returns 0 when there is none, else 1.
int checkContent(const std::string& dir, const ClassRegistry& classes, std::ostream& err,
                 const std::vector<ContentExpectation>& expectations = {});

}  // namespace engine
